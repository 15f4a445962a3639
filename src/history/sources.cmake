target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BarChart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BarChart.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryDialog.h
)
