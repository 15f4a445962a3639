target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsDialogPeer.h
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsRdapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsServerListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistryUpdateTest.cpp
)
