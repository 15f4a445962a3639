target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamedLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NamedLists.h
    ${CMAKE_CURRENT_LIST_DIR}/ConfigPath.h
)
