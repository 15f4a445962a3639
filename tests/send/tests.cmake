target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SendCommandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportLogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListDialogDriver.h
    ${CMAKE_CURRENT_LIST_DIR}/SenderConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineListsTest.cpp
)

# The keyring tests run again on private session buses: one with a throwaway
# keyring, one where no keyring answers, one whose keyring never answers (the
# core's and the window's).
foreach(mode keyring none silent)
  add_test(NAME norvex-keyring-${mode}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/../servers/with-keyring.sh ${mode} $<TARGET_FILE:norvex-tests>
                   --gtest_filter=SendCommandTest.LoginPassword*:SendCommandTest.SignIn*:SenderConfigTest.*Keyring*)
  set_tests_properties(norvex-keyring-${mode} PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
  add_test(NAME norvex-core-keyring-${mode}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/../servers/with-keyring.sh ${mode} $<TARGET_FILE:norvex-core-tests>
                   --gtest_filter=PasswordStoreKeyring.*:OAuthKeyring.*)
  set_tests_properties(norvex-core-keyring-${mode} PROPERTIES TIMEOUT 600)
endforeach()
