target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/IanaUpdateCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexWhoIs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryUpdate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryUpdate.h
)
