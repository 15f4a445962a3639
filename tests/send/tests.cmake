target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ReportSessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SendCommandTest.cpp
)
