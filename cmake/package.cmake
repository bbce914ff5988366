# The Debian package: `cpack -G DEB` in a release build tree gives talmo_VERSION_ARCH.deb, which
# installs the tree of install.cmake into /usr, with the copyright file and changelog of
# share/doc/talmo and no maintainer scripts. Its dependencies come from the libraries that the
# program and its own libraries link (dpkg-shlibdeps, package dpkg-dev), found after staging by
# package_staged.cmake, which also strips the binaries.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The package's own revision of the upstream release: talmo_2.00-1_amd64.deb, whose own
# changelog.Debian.gz says so beside the upstream changelog.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "${TALMO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tiny desktop monitor of the swap space in use and the free space left")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
     "Talmo parks a small window without labels somewhere on the desktop and shows"
     "two numbers: the swap space in use and the free space left, refreshed every"
     "2.5 seconds. It can beep when the swap in use grows or shrinks by more than a"
     "megabyte, hide itself until the free space falls to a threshold, keep an"
     "activity log, and save its settings, size, position and font.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped after staging, as Debian strips (package_staged.cmake).
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_staged.cmake)
set(CPACK_TALMO_STRIP ${CMAKE_STRIP})
set(CPACK_TALMO_GZIP ${GZIP_PROGRAM})
set(CPACK_TALMO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TALMO_DOCDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/talmo)
set(CPACK_TALMO_MAINTAINER "${TALMO_MAINTAINER}")
set(CPACK_TALMO_RELEASE_DATE ${TALMO_RELEASE_DATE})
set(CPACK_TALMO_PRIVLIBDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${TALMO_INSTALL_PRIVLIBDIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TALMO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# The default face; without it the text falls back to another sans-serif font. The warning
# sound needs libcanberra, which the program loads with the first sound (so dpkg-shlibdeps does
# not see it), and the sound theme that holds the sound.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, libcanberra0, sound-theme-freedesktop")

include(CPack)
