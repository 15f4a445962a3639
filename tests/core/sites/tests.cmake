target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AdvertisedSitesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostFormsTest.cpp
)
