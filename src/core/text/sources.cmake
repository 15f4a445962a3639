target_sources(norvex_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HighlightPatterns.h
    ${CMAKE_CURRENT_LIST_DIR}/MatchList.h
    ${CMAKE_CURRENT_LIST_DIR}/Munging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Munging.h
    ${CMAKE_CURRENT_LIST_DIR}/TextEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextEdit.h
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextMatcher.h
)
