target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogUpdate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyDialogUpdate.h
    ${CMAKE_CURRENT_LIST_DIR}/NewVersionNotice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NewVersionNotice.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexUpdate.cpp
)
