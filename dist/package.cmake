# The Debian package, made by CPack's DEB generator from the install rules of
# dist/install.cmake (scripts/package configures and runs it): installed into
# /usr, binaries stripped, dependencies computed by dpkg-shlibdeps from the
# shared libraries the program links.
set(MSGSHOW_MAINTAINER "msgshow developers <msgshow@users.noreply.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME msgshow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MSGSHOW_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "compose coloured messages and run full-screen message shows
msgshow composes coloured messages line by line and shows them, drawn stroke
by stroke, on a 640 by 480, 16-colour screen: a message sign for a shop
window, a lobby or a waiting room. Every line has its own colours, height,
justification, blinking, underline and drawing speed; shows run in random or
alphabetical order, timed, counted or continuously, with screen effects
between messages, and a show password keeps an unattended show running.
.
A systemd user unit starts the saved show full screen with the session; a
system unit, not enabled, boots a panel into it in cage on tty1.")
# The kiosk compositor of that unit.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cage)
include(CPack)
