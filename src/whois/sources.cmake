target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/IanaUpdateCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogParties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogParties.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogWhoIs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogWhoIs.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexProxyEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexProxyEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexWhoIs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsAnswers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsHighlight.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsQuery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsServers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsHost.h
)
