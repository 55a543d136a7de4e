# `cmake --install` of the library and of the Python package into a scratch prefix, then the package imported
# from there by PYTHONPATH alone: the module must be the installed one, and so must the libMervaneTabs it loads
# (its run path names the installed library, not the build tree's).
# cmake -DBUILD_DIR=... -DPREFIX=... -DPYTHON=... -DSITE_DIR=... -P check_installed.cmake
file(REMOVE_RECURSE "${PREFIX}")
foreach(component MervaneTabs MervanePython)
    execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" --component ${component}
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install --component ${component} failed")
    endif()
endforeach()

set(probe [=[
import sys
import mervane.tabs
from PyQt6.QtWidgets import QApplication, QWidget
application = QApplication([])
widget = mervane.tabs.TabWidget()
widget.addTab(QWidget(), "page")
with open("/proc/self/maps") as maps:
    libraries = {line.split()[-1] for line in maps if "libMervaneTabs" in line}
print(mervane.tabs.__file__)
print(";".join(sorted(libraries)))
sys.exit(0 if widget.count() == 1 else 1)
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PYTHONPATH=${PREFIX}/${SITE_DIR}" QT_QPA_PLATFORM=offscreen
                        "${PYTHON}" -B -c "${probe}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The installed package does not work:\n${output}\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${output}")
list(GET lines 0 module)
list(GET lines 1 libraries)
if(libraries STREQUAL "")
    message(FATAL_ERROR "libMervaneTabs was not loaded")
endif()
file(REAL_PATH "${PREFIX}" real_prefix)
foreach(loaded IN ITEMS "${module}" ${libraries})
    file(REAL_PATH "${loaded}" real_loaded)
    string(FIND "${real_loaded}" "${real_prefix}/" at)
    if(NOT at EQUAL 0)
        message(FATAL_ERROR "Loaded from outside the prefix ${PREFIX}: ${loaded}")
    endif()
endforeach()
message(STATUS "mervane.tabs and libMervaneTabs loaded from ${PREFIX}")
