target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MailboxReaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpoolTest.cpp
)
