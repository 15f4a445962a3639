target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NorvexSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexSendConf.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportLog.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportNumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportNumber.h
    ${CMAKE_CURRENT_LIST_DIR}/SenderConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SenderConfig.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSenderOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSenderOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogLineEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogLineEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSubjEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSubjEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogPreEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogPreEdit.h
)
