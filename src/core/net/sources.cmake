target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HttpFetch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpFetch.h
    ${CMAKE_CURRENT_LIST_DIR}/RouteTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RouteTable.h
)
