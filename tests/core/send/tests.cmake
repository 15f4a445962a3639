target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ArfReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PasswordStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProviderAdviceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportNumberTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportSessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SecureSessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SessionTestParts.h
    ${CMAKE_CURRENT_LIST_DIR}/SmtpPiecesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TokenLoginTest.cpp
)
