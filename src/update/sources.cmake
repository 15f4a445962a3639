target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HttpFetch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpFetch.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogUpdate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogUpdate.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexUpdate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/VersionPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionPage.h
)
