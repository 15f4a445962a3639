target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HistoryDialogPeer.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryWindowTest.cpp
)
