target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ConfigPath.h
    ${CMAKE_CURRENT_LIST_DIR}/DataDir.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataDir.h
    ${CMAKE_CURRENT_LIST_DIR}/HelpBook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HelpBook.h
    ${CMAKE_CURRENT_LIST_DIR}/KeptFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeptFile.h
    ${CMAKE_CURRENT_LIST_DIR}/NamedLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamedLists.h
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.h
    ${CMAKE_CURRENT_LIST_DIR}/SettingsKeys.h
)
