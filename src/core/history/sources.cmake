target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/IpLogLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IpLogLine.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportHistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportHistory.h
    ${CMAKE_CURRENT_LIST_DIR}/SqliteStatement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SqliteStatement.h
)
