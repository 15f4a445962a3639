target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/IpLogRecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IpLogRecord.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportLog.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportNumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportNumber.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportSession.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportText.h
    ${CMAKE_CURRENT_LIST_DIR}/SenderConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SenderConfig.h
    ${CMAKE_CURRENT_LIST_DIR}/SmtpConnection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SmtpConnection.h
    ${CMAKE_CURRENT_LIST_DIR}/SocketErrors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SocketErrors.h
)
