target_sources(norvexlib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MyFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyFrame.h
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageCtrl.h
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcher.h
    ${CMAKE_CURRENT_LIST_DIR}/HighlightPatterns.h
    ${CMAKE_CURRENT_LIST_DIR}/TextEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/Munging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Munging.h
    ${CMAKE_CURRENT_LIST_DIR}/PrefFont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrefFont.h
    ${CMAKE_CURRENT_LIST_DIR}/NorvexMsg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NorvexFind.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Recipients.cpp
)
