# The saved fuzz inputs, replayed through the readers the fuzz targets run.
include(${PROJECT_SOURCE_DIR}/fuzz/inputs/sources.cmake)
target_include_directories(norvex-core-tests PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
target_sources(norvex-core-tests PRIVATE
    ${NORVEX_FUZZ_INPUTS}
    ${CMAKE_CURRENT_LIST_DIR}/FuzzReplayTest.cpp
)
