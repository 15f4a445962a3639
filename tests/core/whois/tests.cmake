target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AddressCheckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DomainRdapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IanaLookupFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IanaRegistryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookupCacheTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NetworkRangeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RdapLookupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RdapReaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordedLookup.h
    ${CMAKE_CURRENT_LIST_DIR}/RegistrarLookupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryDatesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectionTrimTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsAnswerScanTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResultScanTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsWireTest.cpp
)
