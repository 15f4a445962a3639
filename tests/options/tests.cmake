target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/OptionsDialogPeer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OptionsDialogPeer.h
    ${CMAKE_CURRENT_LIST_DIR}/OptionsDialogTest.cpp
)
