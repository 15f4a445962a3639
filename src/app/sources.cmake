target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CrashReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Norvex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Norvex.h
    ${CMAKE_CURRENT_LIST_DIR}/RouteTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RouteTable.h
    ${CMAKE_CURRENT_LIST_DIR}/StartupChecks.cpp
)
