find_package(GTest REQUIRED)

# What both test programs share: no window, so it builds against the
# toolkit's base libraries like the core.
add_library(norvex-test-support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/BuiltHelpBook.h
    ${CMAKE_CURRENT_LIST_DIR}/EventWait.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventWait.h
    ${CMAKE_CURRENT_LIST_DIR}/Fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Fixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/DeskJob.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordingTransport.h
    ${CMAKE_CURRENT_LIST_DIR}/StringLists.h
    ${CMAKE_CURRENT_LIST_DIR}/TestFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestFiles.h
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitAsserts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolkitAsserts.h
)
target_include_directories(norvex-test-support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(norvex-test-support PRIVATE wxUSE_GUI=0 PUBLIC
    NORVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    NORVEX_DEFAULT_SHARED_FIXTURES="${PROJECT_SOURCE_DIR}/../shared/fixtures"
    NORVEX_TEST_SERVERS="${PROJECT_SOURCE_DIR}/tests/servers"
    NORVEX_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
target_link_libraries(norvex-test-support PUBLIC norvex_core GTest::gtest)
target_compile_options(norvex-test-support PRIVATE -Wall -Wextra)
include(${CMAKE_CURRENT_LIST_DIR}/../servers/tests.cmake)
