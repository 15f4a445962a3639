# What `cmake --install` puts beside the program and its help book: the
# desktop entry, the AppStream metadata, the icon in the hicolor sizes and the
# licence. The share/ tree of the sources mirrors the installed one.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/share/applications ${PROJECT_SOURCE_DIR}/share/metainfo
                  ${PROJECT_SOURCE_DIR}/share/icons
        DESTINATION ${CMAKE_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/norvex)
