target_sources(norvex_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CrashReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Norvex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Norvex.h
    ${CMAKE_CURRENT_LIST_DIR}/StartupChecks.cpp
)
