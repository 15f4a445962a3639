# The installed tree, checked in a temporary prefix.
add_test(NAME norvex-install COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-install.sh ${PROJECT_BINARY_DIR})
