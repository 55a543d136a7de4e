# Reads every #include "..." of the rooms outside components/ and reports each that crosses a room's wall:
#     cmake -DSOURCE_DIR=. -P check_rooms.cmake
#   - a component's private header (components/...) is included only from inside that component, and by the
#     tests and benchmarks;
#   - the bench and start-up reach the strip only through strip/ (the widget's class only through the form's
#     promoted widget), never through the components' public headers.

set(problems "")

# room folder -> the include prefixes it must not use
set(walls_bench "components/" "mervane/tabs/" "mervane/iconlist/" "startup/" "perf/" "tests/")
set(walls_startup "components/" "mervane/tabs/" "mervane/iconlist/" "perf/" "tests/")
set(walls_strip "components/" "mervane/tabs/" "mervane/iconlist/" "bench/" "startup/")
set(walls_desktop "components/" "perf/" "tests/")
set(walls_examples "components/" "bench/" "startup/" "perf/" "tests/")
set(walls_designer "components/" "bench/" "startup/" "perf/" "tests/")

foreach(room bench startup strip desktop examples designer)
    file(GLOB_RECURSE sources "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
            foreach(wall IN LISTS walls_${room})
                string(FIND "${included}" "${wall}" at)
                if(at EQUAL 0)
                    string(APPEND problems "\n  ${shown} includes \"${included}\"")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Includes that cross a room's wall:${problems}")
endif()
