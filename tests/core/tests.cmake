# The core's tests: no display, no window library. Each area lists its own
# tests by name, mirroring src/core/<area>/.
add_executable(norvex-core-tests ${CMAKE_CURRENT_LIST_DIR}/CoreTestMain.cpp)
target_link_libraries(norvex-core-tests PRIVATE norvex_core norvex-test-support GTest::gtest)
target_compile_definitions(norvex-core-tests PRIVATE wxUSE_GUI=0)

include(${CMAKE_CURRENT_LIST_DIR}/config/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/text/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/send/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/whois/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/net/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/update/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/road/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/cli/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/intake/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/history/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sites/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/work/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/fuzz/tests.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/oauth/tests.cmake)

# One CTest test per test case, so ctest -j runs them side by side; each
# process makes its own temporary home.
gtest_discover_tests(norvex-core-tests NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
