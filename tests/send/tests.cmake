target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SendCommandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportLogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListDialogDriver.h
    ${CMAKE_CURRENT_LIST_DIR}/SenderConfigTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineListsTest.cpp
)
