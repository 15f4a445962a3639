target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/AppFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppFixture.h
)
