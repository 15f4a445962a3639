target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NorvexSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexSendConf.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportLog.cpp
)
