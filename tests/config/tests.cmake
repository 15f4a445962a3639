target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PrefsSmokeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamedListsTest.cpp
)
