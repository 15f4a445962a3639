target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundJob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BackgroundJob.h
)
