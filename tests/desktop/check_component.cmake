# Installs the component MervaneTabs of a build alone into a scratch prefix and checks that it is the library
# and nothing of the bench:
#     cmake -DBUILD_DIR=build -DPREFIX=/tmp/mervane-library [-DDESIGNER_PLUGIN=libmervanetabsplugin.so]
#           -P check_component.cmake
# Every problem found is reported, then the script fails.

set(problems "")

function(problem text)
    set(problems "${problems}\n  ${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component MervaneTabs
    RESULT_VARIABLE installed OUTPUT_VARIABLE install_log ERROR_VARIABLE install_log)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} --component MervaneTabs failed:\n${install_log}")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")

# What the library needs: the library itself, the headers a program includes, the CMake package, and the
# Designer plugin where the build made one.
set(required
    "include/mervane/mervanetabs_export\\.h"
    "include/mervane/tabs/tabcontrol\\.h"
    "include/mervane/iconlist/iconlist\\.h"
    "include/mervane/strip/dispatchable\\.h"
    "lib[^/]*/(.*/)?libMervaneTabs\\.(so|a)"
    "lib[^/]*/(.*/)?cmake/MervaneTabs/MervaneTabsConfig\\.cmake"
    "lib[^/]*/(.*/)?cmake/MervaneTabs/MervaneTabsConfigVersion\\.cmake"
    "lib[^/]*/(.*/)?cmake/MervaneTabs/MervaneTabsTargets\\.cmake")
if(DESIGNER_PLUGIN)
    string(REPLACE "." "\\." plugin_pattern "${DESIGNER_PLUGIN}")
    list(APPEND required "(.*/)?plugins/designer/${plugin_pattern}")
endif()
foreach(pattern IN LISTS required)
    set(found FALSE)
    foreach(file IN LISTS files)
        if(file MATCHES "^${pattern}$")
            set(found TRUE)
            break()
        endif()
    endforeach()
    if(NOT found)
        problem("nothing installed matches ${pattern}")
    endif()
endforeach()

# Anything else, the program, its launcher entry or its icons among them, belongs to another component.
set(owned
    "include/mervane/.+\\.h"
    "lib[^/]*/(.*/)?libMervaneTabs\\.(so(\\.[0-9]+)*|a)"
    "lib[^/]*/(.*/)?cmake/MervaneTabs/[^/]+\\.cmake"
    "(.*/)?plugins/designer/[^/]+")
foreach(file IN LISTS files)
    set(ours FALSE)
    foreach(pattern IN LISTS owned)
        if(file MATCHES "^${pattern}$")
            set(ours TRUE)
            break()
        endif()
    endforeach()
    if(NOT ours)
        problem("${file} is not the library's")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "The component MervaneTabs installs the wrong files:${problems}")
endif()
list(LENGTH files count)
message(STATUS "The component MervaneTabs installed ${count} files into ${PREFIX}, the library's alone")
