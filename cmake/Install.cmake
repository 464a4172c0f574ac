# What `cmake --install` puts in place: the program, its Resources folder as share/vorlix, the
# desktop entry, the application icon in the hicolor theme, the man page and the AppStream
# metainfo. PREFIX and DESTDIR are honoured as usual.
include(GNUInstallDirs)

# The installed program finds its data folder from its own folder, so a staged or unpacked
# tree (DESTDIR, dpkg -x) works as well as the final place.
file(RELATIVE_PATH VORLIX_INSTALLED_RESOURCES ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/vorlix)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/Resources.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "VORLIX_INSTALLED_RESOURCES=\"${VORLIX_INSTALLED_RESOURCES}\"")

install(TARGETS vorlix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${VORLIX_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlix)

set(VORLIX_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${VORLIX_PACKAGING_DIR}/com.quelmont.vorlix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORLIX_PACKAGING_DIR}/com.quelmont.vorlix.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page carries the version; its date follows SOURCE_DATE_EPOCH when that is set.
string(TIMESTAMP VORLIX_MAN_DATE "%B %Y" UTC)
configure_file(${VORLIX_PACKAGING_DIR}/vorlix.1.in ${CMAKE_BINARY_DIR}/packaging/vorlix.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vorlix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The picture generator draws the theme icons (16 to 256 pixels) at build time.
if(VORLIX_ICON_THEME_DIR)
  install(DIRECTORY ${VORLIX_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# Installing never builds: `make install` and `make deb` build the program first, and CPack's
# own install step then leaves the build folder alone (tests read it meanwhile).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
