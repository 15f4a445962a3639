target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/text/ReceivedChainTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/OwnAddressesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/send/ArfReportTest.cpp
)
