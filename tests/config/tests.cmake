target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamedListsTest.cpp
)
