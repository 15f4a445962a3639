target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HelpBookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamedListsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFileTest.cpp
)
# The help book test reads the book the build made.
add_dependencies(norvex-core-tests norvex-help)
