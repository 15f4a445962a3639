target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OwnAddressesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReceivedChainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Ipv6HighlightTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MungingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextDecodingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcherTest.cpp
)
