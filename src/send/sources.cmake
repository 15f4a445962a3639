target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundSend.h
    ${CMAKE_CURRENT_LIST_DIR}/FrameSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameSend.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogLineEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogLineEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogPreEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogPreEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSenderOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSenderOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSubjEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSubjEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexHandOver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexSendConf.cpp
)
