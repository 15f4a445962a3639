target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipboardText.h
    ${CMAKE_CURRENT_LIST_DIR}/FrameLogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FreedMemory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FreedMemory.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrl.h
    ${CMAKE_CURRENT_LIST_DIR}/MyFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyFrame.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexFind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexMsg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrefFont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrefFont.h
    ${CMAKE_CURRENT_LIST_DIR}/ReceivedRelay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Recipients.cpp
)
