target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/text/Ipv6HighlightTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whois/IanaLookupFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whois/RdapLookupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whois/RdapReaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whois/SelectionTrimTest.cpp
)
