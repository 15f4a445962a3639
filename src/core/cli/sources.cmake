target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.h
    ${CMAKE_CURRENT_LIST_DIR}/QueueCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueueCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportCommand.h
    ${CMAKE_CURRENT_LIST_DIR}/TerminalPassword.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerminalPassword.h
)
