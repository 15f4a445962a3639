target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DnsResolverTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RouteTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerPacingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TcpStreamTest.cpp
)
