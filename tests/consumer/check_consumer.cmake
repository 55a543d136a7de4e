# Installs a build into a scratch prefix, builds a project of its own against it and runs the example program's
# checks on Qt's offscreen platform:
#     cmake -DBUILD_DIR=build -DWORK_DIR=DIR -DSOURCE_DIR=tests/consumer -DEXAMPLE_DIR=examples/consumer
#           [-DEXTRA_FLAGS=...] [-DGENERATOR=...] -P check_consumer.cmake

set(prefix "${WORK_DIR}/prefix")
set(project_build "${WORK_DIR}/project-build")
file(REMOVE_RECURSE "${prefix}" "${project_build}")

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(failed)
        message(FATAL_ERROR "${what} failed (${failed}):\n${log}")
    endif()
    set(run_log "${log}" PARENT_SCOPE)
endfunction()

run("Installing ${BUILD_DIR} into ${prefix}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

if(NOT GENERATOR)
    set(GENERATOR "Unix Makefiles")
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
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
run("Building the consumer" "${CMAKE_COMMAND}" --build "${project_build}" --parallel ${cores})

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

run("Running the consumer's checks"
    "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
    "${project_build}/example/stripconsumer" --check "${WORK_DIR}/stripconsumer.png")
message(STATUS "${run_log}")

# An installed Designer plugin loads from the prefix and finds the installed library by itself.
if(EXISTS "${project_build}/designer-plugin.txt")
    file(READ "${project_build}/designer-plugin.txt" plugin)
    run("Loading the installed Designer plugin"
        "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen --unset=LD_LIBRARY_PATH
        "${project_build}/designerprobe" "${plugin}")
    message(STATUS "${run_log}")
endif()
