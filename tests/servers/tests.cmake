target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackPorts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackPorts.h
    ${CMAKE_CURRENT_LIST_DIR}/Maildir.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Maildir.h
    ${CMAKE_CURRENT_LIST_DIR}/SmtpTestServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SmtpTestServer.h
    ${CMAKE_CURRENT_LIST_DIR}/TestCertificates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestCertificates.h
)
