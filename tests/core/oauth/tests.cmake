target_sources(norvex-core-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AccessTokensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SignInTest.cpp
)
