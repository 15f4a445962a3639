target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ClearIpLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSrOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogSrOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexOptions.cpp
)
