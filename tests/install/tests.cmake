# The installed tree, checked in a temporary prefix, and the Debian package made of it.
add_test(NAME norvex-install COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-install.sh ${PROJECT_BINARY_DIR})
add_test(NAME norvex-package
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
