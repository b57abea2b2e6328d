# The Debian package: `scripts/package.sh` builds it (cpack on a release build).
# Library dependencies are computed by dpkg-shlibdeps from what the binary links against; only what
# the game opens at run time without linking is listed by hand.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dravenna)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dravenna Studio")
set(CPACK_PACKAGE_CONTACT ${DRAVENNA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car driving and drifting game in an open town")
set(CPACK_PACKAGE_DESCRIPTION "Drive and drift through a sunny low-poly town; every drift scores points
that turn into money. A garage of eight cars to buy, paint and modify.
Plays with the keyboard, a game controller or on-screen touch controls,
in English or Turkish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # dravenna_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DRAVENNA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so dpkg-shlibdeps cannot see them: the interface font is read from its file, SDL
# opens the EGL library when it makes the GL context, and EGL loads Mesa's drivers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgl1-mesa-dri")

include(CPack)
