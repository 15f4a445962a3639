target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MyFrameBase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyFrameBase.h
)
