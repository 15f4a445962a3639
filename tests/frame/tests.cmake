target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcherTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MungingTest.cpp
)
