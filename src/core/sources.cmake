target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/net/StopSignal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/net/StopSignal.h
    ${CMAKE_CURRENT_LIST_DIR}/net/TcpStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/net/TcpStream.h
    ${CMAKE_CURRENT_LIST_DIR}/whois/LookupHooks.h
    ${CMAKE_CURRENT_LIST_DIR}/whois/LookupThread.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whois/LookupThread.h
    ${CMAKE_CURRENT_LIST_DIR}/whois/NetworkRange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whois/NetworkRange.h
    ${CMAKE_CURRENT_LIST_DIR}/whois/WhoIsClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/whois/WhoIsClient.h
)
