target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AddButton.h
    ${CMAKE_CURRENT_LIST_DIR}/DesignSize.h
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogEditProxy.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogEditProxy.h
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogEditSubj.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogEditSubj.h
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogParties.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogParties.h
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogSrOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogSrOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogWhoIs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseDialogWhoIs.h
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseSenderDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyBaseSenderDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/MyFrameBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyFrameBase.h
)
