target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QueueCommandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportCommandTest.cpp
)
