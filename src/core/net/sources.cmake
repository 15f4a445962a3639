target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DnsResolver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DnsResolver.h
    ${CMAKE_CURRENT_LIST_DIR}/HttpFetch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpFetch.h
    ${CMAKE_CURRENT_LIST_DIR}/RouteTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RouteTable.h
    ${CMAKE_CURRENT_LIST_DIR}/ServerPacing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerPacing.h
    ${CMAKE_CURRENT_LIST_DIR}/StopSignal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StopSignal.h
    ${CMAKE_CURRENT_LIST_DIR}/TcpStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TcpStream.h
    ${CMAKE_CURRENT_LIST_DIR}/Deadline.h
)
