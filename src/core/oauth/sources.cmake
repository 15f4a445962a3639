target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AccessTokens.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccessTokens.h
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackRedirect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackRedirect.h
    ${CMAKE_CURRENT_LIST_DIR}/OAuthProvider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OAuthProvider.h
    ${CMAKE_CURRENT_LIST_DIR}/OAuthSignIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OAuthSignIn.h
    ${CMAKE_CURRENT_LIST_DIR}/Pkce.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pkce.h
    ${CMAKE_CURRENT_LIST_DIR}/TokenEndpoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TokenEndpoint.h
)

# This build's client registrations with the providers (empty: the user types one).
set(NORVEX_GOOGLE_CLIENT_ID "" CACHE STRING "OAuth2 client ID registered with Google")
set(NORVEX_GOOGLE_CLIENT_SECRET "" CACHE STRING "The client secret Google gives installed programs")
set(NORVEX_MICROSOFT_CLIENT_ID "" CACHE STRING "OAuth2 client ID registered with Microsoft")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OAuthProvider.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    "NORVEX_GOOGLE_CLIENT_ID=\"${NORVEX_GOOGLE_CLIENT_ID}\""
    "NORVEX_GOOGLE_CLIENT_SECRET=\"${NORVEX_GOOGLE_CLIENT_SECRET}\""
    "NORVEX_MICROSOFT_CLIENT_ID=\"${NORVEX_MICROSOFT_CLIENT_ID}\"")
