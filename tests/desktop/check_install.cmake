# Installs a build into a scratch prefix and checks what a freedesktop desktop needs of it, and that the library
# comes with it:
#     cmake -DBUILD_DIR=build -DPREFIX=/tmp/mervane-prefix -P check_install.cmake
# Every problem found is reported, then the script fails.

set(theme_sizes 16 32 48 64 128 256)
set(problems "")

function(problem text)
    set(problems "${problems}\n  ${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE installed OUTPUT_VARIABLE install_log ERROR_VARIABLE install_log)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD_DIR} --prefix ${PREFIX} failed:\n${install_log}")
endif()

# The program.
execute_process(COMMAND test -x "${PREFIX}/bin/mervane" RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
    problem("bin/mervane is missing or not executable")
endif()

# The launcher entry: valid, and naming the program and its icon.
set(entry "${PREFIX}/share/applications/mervane.desktop")
if(NOT EXISTS "${entry}")
    problem("share/applications/mervane.desktop is missing")
else()
    file(READ "${entry}" entry_text)
    foreach(line "Type=Application" "Name=Mervane" "Exec=mervane" "Icon=mervane" "Categories=Development\;Qt\;")
        string(REGEX MATCH "(^|\n)${line}\n" found "${entry_text}")
        if(NOT found)
            problem("mervane.desktop lacks the line ${line}")
        endif()
    endforeach()
    string(REGEX MATCH "(^|\n)Comment=[^\n]+\n" found "${entry_text}")
    if(NOT found)
        problem("mervane.desktop has no Comment")
    endif()
    find_program(desktop_file_validate desktop-file-validate)
    if(NOT desktop_file_validate)
        problem("desktop-file-validate is missing (package desktop-file-utils; scripts/setup installs it)")
    else()
        execute_process(COMMAND "${desktop_file_validate}" "${entry}"
            RESULT_VARIABLE invalid OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict)
        if(NOT invalid EQUAL 0 OR NOT verdict STREQUAL "")
            problem("desktop-file-validate objects to mervane.desktop: ${verdict}")
        endif()
    endif()
endif()

# The icon: a PNG with an alpha channel at each size, square and as large as its folder says.
foreach(size IN LISTS theme_sizes)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/mervane.png")
    if(NOT EXISTS "${icon}")
        problem("share/icons/hicolor/${size}x${size}/apps/mervane.png is missing")
        continue()
    endif()
    file(READ "${icon}" header LIMIT 26 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width_hex)
    string(SUBSTRING "${header}" 40 8 height_hex)
    string(SUBSTRING "${header}" 50 2 colour_type)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        problem("${size}x${size}/apps/mervane.png is not a PNG")
    elseif(NOT width EQUAL size OR NOT height EQUAL size)
        problem("${size}x${size}/apps/mervane.png is ${width} x ${height} pixels")
    elseif(NOT colour_type STREQUAL "06")
        problem("${size}x${size}/apps/mervane.png has no alpha channel (colour type ${colour_type})")
    endif()
endforeach()

# The library, installed with everything else: its package stands for the rest of its component.
file(GLOB_RECURSE package_config "${PREFIX}/MervaneTabsConfig.cmake")
if(NOT package_config)
    problem("the library's CMake package (MervaneTabsConfig.cmake) is missing")
endif()

if(problems)
    message(FATAL_ERROR "The installed desktop integration is incomplete:${problems}")
endif()
message(STATUS "Installed into ${PREFIX}: bin/mervane, a valid mervane.desktop, icons at ${theme_sizes}")
