target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CrashReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
)
