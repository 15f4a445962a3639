target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ComposeReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComposeReport.h
    ${CMAKE_CURRENT_LIST_DIR}/ContactSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactSearch.h
    ${CMAKE_CURRENT_LIST_DIR}/MungeMessage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MungeMessage.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordInHistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordInHistory.h
    ${CMAKE_CURRENT_LIST_DIR}/RecordReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordReport.h
    ${CMAKE_CURRENT_LIST_DIR}/RelayPick.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RelayPick.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportJobFor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportJobFor.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportTransport.h
)
