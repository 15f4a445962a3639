target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MyFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyFrame.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrl.h
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcher.h
    ${CMAKE_CURRENT_LIST_DIR}/HighlightPatterns.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexMsg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexFind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Recipients.cpp
)
