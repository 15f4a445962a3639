include(${PROJECT_SOURCE_DIR}/fuzz/inputs/sources.cmake)
target_include_directories(norvex-tests PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
target_sources(norvex-tests PRIVATE
    ${NORVEX_FUZZ_INPUTS}
    ${CMAKE_CURRENT_LIST_DIR}/FuzzReplayTest.cpp
)
