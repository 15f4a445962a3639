target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AdvertisedSites.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdvertisedSites.h
    ${CMAKE_CURRENT_LIST_DIR}/Defang.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Defang.h
    ${CMAKE_CURRENT_LIST_DIR}/HostForms.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostForms.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageTexts.h
    ${CMAKE_CURRENT_LIST_DIR}/Redirectors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Redirectors.h
    ${CMAKE_CURRENT_LIST_DIR}/RegistrableDomain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistrableDomain.h
    ${CMAKE_CURRENT_LIST_DIR}/UrlFinder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlFinder.h
    ${CMAKE_CURRENT_LIST_DIR}/UrlText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UrlText.h
)
