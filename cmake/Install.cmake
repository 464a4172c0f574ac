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
# A stripped install (the package, `cmake --install --strip`) also drops the sections Debian's
# own packages drop: the compiler's notes carry nothing a user's system needs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            --strip-unneeded
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vorlix\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(DIRECTORY ${VORLIX_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vorlix)

set(VORLIX_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${VORLIX_PACKAGING_DIR}/com.quelmont.vorlix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORLIX_PACKAGING_DIR}/com.quelmont.vorlix.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page carries the version; its date follows SOURCE_DATE_EPOCH when that is set. It and
# the changelog are installed gzipped at the highest level, without a name or time stamp in the
# gzip header, so the same sources give the same bytes.
string(TIMESTAMP VORLIX_MAN_DATE "%B %Y" UTC)
configure_file(${VORLIX_PACKAGING_DIR}/vorlix.1.in ${CMAKE_BINARY_DIR}/packaging/vorlix.1 @ONLY)
find_program(VORLIX_GZIP gzip REQUIRED)
set(VORLIX_DOCS_DIR ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${VORLIX_DOCS_DIR}/vorlix.1.gz
  COMMAND ${VORLIX_GZIP} -9 -n -k -f ${VORLIX_DOCS_DIR}/vorlix.1
  DEPENDS ${VORLIX_DOCS_DIR}/vorlix.1
  VERBATIM)
add_custom_command(
  OUTPUT ${VORLIX_DOCS_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${VORLIX_PACKAGING_DIR}/changelog ${VORLIX_DOCS_DIR}/changelog
  COMMAND ${VORLIX_GZIP} -9 -n -f ${VORLIX_DOCS_DIR}/changelog
  DEPENDS ${VORLIX_PACKAGING_DIR}/changelog
  VERBATIM)
set(VORLIX_GZIPPED_DOCS ${VORLIX_DOCS_DIR}/vorlix.1.gz ${VORLIX_DOCS_DIR}/changelog.gz)
add_custom_target(vorlix_docs ALL DEPENDS ${VORLIX_GZIPPED_DOCS})
add_dependencies(vorlix vorlix_docs)
install(FILES ${VORLIX_DOCS_DIR}/vorlix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The terms the About window states, and what changed in each version, where Debian keeps them.
set(VORLIX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vorlix)
install(FILES ${VORLIX_PACKAGING_DIR}/copyright ${VORLIX_DOCS_DIR}/changelog.gz
        DESTINATION ${VORLIX_DOC_DIR})

# The picture generator draws the theme icons (16 to 256 pixels) at build time.
if(VORLIX_ICON_THEME_DIR)
  install(DIRECTORY ${VORLIX_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# Installing never builds: `make install` and `make deb` build the program first, and CPack's
# own install step then leaves the build folder alone (tests read it meanwhile).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
