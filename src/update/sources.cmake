target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/NorvexUpdate.cpp
)
