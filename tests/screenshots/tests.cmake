# Not a test: the program that takes the README's pictures from the running
# program (scripts/screenshots.sh), built from the tests' support code.
add_executable(norvex-screenshots
    ${CMAKE_CURRENT_LIST_DIR}/Screenshots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../support/TestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../support/TestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../support/AppFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../road/PartiesFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../road/RoadFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../options/OptionsDialogPeer.cpp
)
target_link_libraries(norvex-screenshots PRIVATE norvex_ui norvex-test-support GTest::gtest)
