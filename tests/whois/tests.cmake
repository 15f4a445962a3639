target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AddressCheckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IanaRegistryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsDialogPeer.h
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResponder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResponder.h
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResultScanTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsServerListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsWireTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryUpdateTest.cpp
)
target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../core/whois/RecordedLookup.h
    ${CMAKE_CURRENT_LIST_DIR}/../core/whois/WhoIsClientTest.cpp
)
