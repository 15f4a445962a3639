target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PasteHighlightTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MungeCommandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkspaceFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/DeskSender.h
    ${CMAKE_CURRENT_LIST_DIR}/FrameButtons.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpStartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueueWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecipientsTest.cpp
)
