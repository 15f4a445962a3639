target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionCheck.h
    ${CMAKE_CURRENT_LIST_DIR}/VersionPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VersionPage.h
)
