target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamedListsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpBookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BuiltHelpBook.h
)
