target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MailboxItem.h
    ${CMAKE_CURRENT_LIST_DIR}/MailboxReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MailboxReader.h
    ${CMAKE_CURRENT_LIST_DIR}/MboxSplitter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MboxSplitter.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageHash.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageHash.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageQueue.h
    ${CMAKE_CURRENT_LIST_DIR}/QueueFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueueFields.h
    ${CMAKE_CURRENT_LIST_DIR}/Spool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Spool.h
)
