target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NamedListsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
)
