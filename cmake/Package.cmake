# `make deb`: a Debian package of the installed tree, made by CPack from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlix)
set(CPACK_PACKAGE_VENDOR Quelmont)
set(CPACK_PACKAGE_CONTACT "Quelmont <support@quelmont.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu-bar clock and calendar for X11 desktops")
set(CPACK_PACKAGE_DESCRIPTION
    "Vorlix draws the time, the date, a small analogue clock and a calendar-page
icon into a bar across the top of the screen, drops a month calendar down under
a clicked item, keeps its settings in a property-list file and checks for
updates.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quelmont.example/vorlix)
# The library packages come from what the program links (dpkg-shlibdeps); curl runs the update
# check.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS curl)
include(CPack)
