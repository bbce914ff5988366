# The Debian package: `cpack -G DEB` in a release build tree gives talmo_VERSION_ARCH.deb, which
# installs the tree of install.cmake into /usr. Its dependencies come from the libraries that the
# program and its own libraries link (dpkg-shlibdeps, package dpkg-dev).
set(TALMO_MAINTAINER "Talmo developers <talmo@example.org>" CACHE STRING "The Debian package's maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TALMO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tiny desktop monitor of the swap space in use and the free space left")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
     "Talmo parks a small window without labels somewhere on the desktop and shows"
     "two numbers: the swap space in use and the free space left, refreshed every"
     "2.5 seconds. It can beep when the swap in use grows or shrinks by more than a"
     "megabyte, hide itself until the free space falls to a threshold, keep an"
     "activity log, and save its settings, size, position and font.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TALMO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Talmo's own libraries are in the package: dpkg-shlibdeps finds them there, not in another one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CPACK_PACKAGING_INSTALL_PREFIX}/${TALMO_INSTALL_PRIVLIBDIR}")
# The default face; without it the text falls back to another sans-serif font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)

include(CPack)
