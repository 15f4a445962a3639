target_sources(norvex-tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PartiesFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PartiesFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/PartiesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoadFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoadFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/RoadTest.cpp
)
