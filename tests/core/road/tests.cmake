target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ComposeReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactSearchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MailHandOverTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MungeMessageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportShapesTest.cpp
)

# Takes report numbers in a process of its own, beside another.
add_executable(norvex-take-numbers ${CMAKE_CURRENT_LIST_DIR}/TakeNumbers.cpp)
target_link_libraries(norvex-take-numbers PRIVATE norvex_core)
target_compile_definitions(norvex-take-numbers PRIVATE wxUSE_GUI=0)
add_dependencies(norvex-core-tests norvex-take-numbers)
target_compile_definitions(norvex-core-tests PRIVATE NORVEX_TAKE_NUMBERS="$<TARGET_FILE:norvex-take-numbers>")
