# Installs the library alone (the install component MervaneTabs) into a scratch prefix, builds a project of its
# own against it and runs the example program's checks on Qt's offscreen platform:
#     cmake -DBUILD_DIR=build -DWORK_DIR=DIR -DSOURCE_DIR=tests/consumer -DEXAMPLE_DIR=examples/consumer
#           [-DEXTRA_FLAGS=...] [-DGENERATOR=...] -P check_consumer.cmake
# installs a built tree's library and, when it is shared, checks that it exports its public API and nothing else.
# With -DSTATIC_FROM=SOURCE_ROOT instead of BUILD_DIR (and -DBUILD_TYPE=..., -DSANITIZE=ON|OFF), it first
# configures that source tree for a static library alone (BUILD_SHARED_LIBS=OFF, MERVANE_LIBRARY_ONLY=ON) and
# builds it, and the consumer links it statically.

set(prefix "${WORK_DIR}/prefix")
set(project_build "${WORK_DIR}/project-build")
file(REMOVE_RECURSE "${prefix}" "${project_build}")

include(${CMAKE_CURRENT_LIST_DIR}/exported_symbols.cmake)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(failed)
        message(FATAL_ERROR "${what} failed (${failed}):\n${log}")
    endif()
    set(run_log "${log}" PARENT_SCOPE)
endfunction()

if(NOT GENERATOR)
    set(GENERATOR "Unix Makefiles")
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)

if(STATIC_FROM)
    set(BUILD_DIR "${WORK_DIR}/library-build")
    file(REMOVE_RECURSE "${BUILD_DIR}")
    run("Configuring a static MervaneTabs alone"
        "${CMAKE_COMMAND}" -S "${STATIC_FROM}" -B "${BUILD_DIR}" -G "${GENERATOR}"
        -DBUILD_SHARED_LIBS=OFF -DMERVANE_LIBRARY_ONLY=ON
        "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DMERVANE_SANITIZE=${SANITIZE}")
    run("Building the static MervaneTabs" "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --parallel ${cores})
endif()

run("Installing the component MervaneTabs of ${BUILD_DIR} into ${prefix}"
    "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}" --component MervaneTabs)

# The library as installed: shared, exporting only what the headers mark; or, built static, an archive alone.
file(GLOB_RECURSE shared_library "${prefix}/libMervaneTabs.so")
file(GLOB_RECURSE static_library "${prefix}/libMervaneTabs.a")
if(static_library AND NOT shared_library)
    set(static TRUE)
elseif(shared_library AND NOT static_library AND NOT STATIC_FROM)
    set(static FALSE)
else()
    message(FATAL_ERROR "Installed '${static_library}' and '${shared_library}': not one library of the kind built")
endif()
if(NOT static)
    exported_symbol_problems(problems "${shared_library}" "${prefix}/include")
    if(problems)
        message(FATAL_ERROR "${shared_library} exports what no installed header marks MERVANE_TABS_EXPORT:${problems}")
    endif()
endif()

# The prefix and the system are all it may find: no package registry, no build tree.
run("Configuring the consumer"
    "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/project" -B "${project_build}" -G "${GENERATOR}"
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_PREFIX_PATH=${prefix}"
    "-DMERVANE_PREFIX=${prefix}"
    "-DEXAMPLE_DIR=${EXAMPLE_DIR}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}")
run("Building the consumer" "${CMAKE_COMMAND}" --build "${project_build}" --parallel ${cores})
set(program "${project_build}/example/stripconsumer")

if(static)
    # Linked in whole: the program needs no MervaneTabs beside it.
    find_program(readelf readelf)
    run("Reading the consumer's dynamic section" "${readelf}" -d "${program}")
    if(run_log MATCHES "libMervaneTabs")
        message(FATAL_ERROR "The static consumer still needs a shared MervaneTabs:\n${run_log}")
    endif()
endif()
if(NOT STATIC_FROM)
    # Another compiler reads the installed headers as strictly: clang, where it is installed (for fuzzing).
    find_program(clang_compiler clang++)
    if(clang_compiler)
        set(clang_build "${WORK_DIR}/headers-clang")
        file(REMOVE_RECURSE "${clang_build}")
        run("Configuring the headers' check with clang"
            "${CMAKE_COMMAND}" -S "${SOURCE_DIR}/project" -B "${clang_build}" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${clang_compiler}"
            -DHEADERS_ONLY=ON
            "-DCMAKE_PREFIX_PATH=${prefix}"
            "-DMERVANE_PREFIX=${prefix}"
            -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
        run("Compiling the installed headers with clang"
            "${CMAKE_COMMAND}" --build "${clang_build}" --parallel ${cores})
    endif()
endif()

run("Running the consumer's checks"
    "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${program}" --check "${WORK_DIR}/stripconsumer.png")
message(STATUS "${run_log}")

run("Running the program built from the form with a tab widget"
    "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${project_build}/tabwidgetform")
message(STATUS "${run_log}")

# An installed Designer plugin loads from the prefix and finds the installed library by itself.
if(EXISTS "${project_build}/designer-plugin.txt")
    file(READ "${project_build}/designer-plugin.txt" plugin)
    run("Loading the installed Designer plugin"
        "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen --unset=LD_LIBRARY_PATH
        "${project_build}/designerprobe" "${plugin}")
    message(STATUS "${run_log}")
endif()
