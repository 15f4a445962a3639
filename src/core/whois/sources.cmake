target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AddressCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AddressCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/IanaRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IanaRegistry.h
    ${CMAKE_CURRENT_LIST_DIR}/RegistryUpdate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryUpdate.h
    ${CMAKE_CURRENT_LIST_DIR}/SelectionTrim.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectionTrim.h
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResultScan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResultScan.h
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsServerList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsServerList.h
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsWire.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsWire.h
)
