# Debian's wxWidgets has no CMake package: wrap what FindwxWidgets reports in
# interface targets of our own instead of including its use-file for the whole tree.

# The core links the toolkit's base libraries only; with wxUSE_GUI=0 a window
# header included by core code stops the build.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS xml net base)
add_library(norvex_wx_base INTERFACE)
target_include_directories(norvex_wx_base SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(norvex_wx_base INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(norvex_wx_base INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(norvex_wx_base INTERFACE ${wxWidgets_LIBRARIES})

find_package(wxWidgets 3.2 REQUIRED COMPONENTS stc html xml net qa adv core base)
add_library(norvex_wx INTERFACE)
target_include_directories(norvex_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(norvex_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(norvex_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(norvex_wx INTERFACE ${wxWidgets_LIBRARIES})
