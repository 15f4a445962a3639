target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LayoutTest.cpp
)
