target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PasswordStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportSessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SecureSessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionTestParts.h
    ${CMAKE_CURRENT_LIST_DIR}/SmtpPiecesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SendCommandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportLogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListDialogDriver.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportNumberTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SenderConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineListsTest.cpp
)

# The keyring tests run again on private session buses: one with a throwaway
# keyring, one where no keyring answers.
foreach(mode keyring none)
  add_test(NAME norvex-keyring-${mode}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/../servers/with-keyring.sh ${mode} $<TARGET_FILE:norvex-tests>
                   --gtest_filter=PasswordStoreKeyring.*:SendCommandTest.LoginPassword*)
  set_tests_properties(norvex-keyring-${mode} PROPERTIES TIMEOUT 600)
endforeach()
