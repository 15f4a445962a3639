# The readers the fuzz targets run; the test program replays saved inputs through them.
set(NORVEX_FUZZ_INPUTS
    ${CMAKE_CURRENT_LIST_DIR}/FuzzInputs.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IntakeReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookupReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OAuthReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RdapReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Readers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RelayReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFileReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapeReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SiteReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SimpleReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SmtpRepliesReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextReaders.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsReaders.cpp
)
