# The loopback servers the tests start, and their starters (in the support library).
target_sources(norvex-test-support PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DnsResponder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DnsResponder.h
    ${CMAKE_CURRENT_LIST_DIR}/HttpFileServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpFileServer.h
    ${CMAKE_CURRENT_LIST_DIR}/KeyringMode.h
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackPorts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackPorts.h
    ${CMAKE_CURRENT_LIST_DIR}/Maildir.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Maildir.h
    ${CMAKE_CURRENT_LIST_DIR}/ServerScript.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerScript.h
    ${CMAKE_CURRENT_LIST_DIR}/OAuthTestServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OAuthTestServer.h
    ${CMAKE_CURRENT_LIST_DIR}/ReportStructure.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportStructure.h
    ${CMAKE_CURRENT_LIST_DIR}/SmtpTestServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StandInMailProgram.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StandInMailProgram.h
    ${CMAKE_CURRENT_LIST_DIR}/SmtpTestServer.h
    ${CMAKE_CURRENT_LIST_DIR}/TestCertificates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestCertificates.h
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResponder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhoIsResponder.h
)
