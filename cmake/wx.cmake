# Debian's wxWidgets has no CMake package: wrap what FindwxWidgets reports in
# one interface target instead of including its use-file for the whole tree.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS stc html xml net qa adv core base)

add_library(norvex_wx INTERFACE)
target_include_directories(norvex_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(norvex_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(norvex_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(norvex_wx INTERFACE ${wxWidgets_LIBRARIES})
