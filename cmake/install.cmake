# Where `cmake --install` puts Talmo. The program goes to bin/ and its own shared libraries to a
# private folder, found through a RUNPATH relative to the program, so that an installed tree runs
# wherever its prefix is; the help file, desktop entry, metainfo, icons and man page go to share/.
# The program's search path names that folder first, then its own ($ORIGIN), where the build
# tree keeps the libraries; the libraries find each other beside them.

set(TALMO_INSTALL_PRIVLIBDIR ${CMAKE_INSTALL_LIBDIR}/talmo)
set(TALMO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/talmo)
# Names the program in the AppStream catalogue; its desktop entry keeps the program's name.
# The project has no web site of its own yet: the id and the page are placeholders under the
# reserved example domain until it has one.
set(TALMO_APP_ID "org.example.talmo")
set(TALMO_HOMEPAGE "https://talmo.example.org" CACHE STRING "The project's web page, where docs/talmo.png is published")
set(TALMO_MAINTAINER "Talmo developers <talmo@example.org>" CACHE STRING
    "Who answers for the package: its maintainer, the contact of its copyright file and changelog")

# The release's date is that of its section in CHANGELOG.md, which must have one.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
             ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md _talmo_release REGEX "^## +${PROJECT_VERSION} +\\(")
if(NOT _talmo_release MATCHES "\\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)")
  message(FATAL_ERROR "CHANGELOG.md has no section \"## ${PROJECT_VERSION} (YYYY-MM-DD)\" for this version")
endif()
set(TALMO_RELEASE_DATE ${CMAKE_MATCH_1})

file(RELATIVE_PATH _talmo_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${TALMO_INSTALL_PRIVLIBDIR})
set_target_properties(talmo PROPERTIES INSTALL_RPATH "$ORIGIN/${_talmo_bin_to_lib};$ORIGIN")
install(TARGETS talmo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The private libraries carry the release in their names (SONAME libtalmohost.so.2.00): their
# interface is the program's own and changes with any release, so a program finds the libraries
# of its own release only. No link without the version is installed, since nothing links them
# but the program.
set_target_properties(talmohost PROPERTIES SOVERSION ${PROJECT_VERSION})
install(TARGETS talmohost LIBRARY DESTINATION ${TALMO_INSTALL_PRIVLIBDIR} NAMELINK_SKIP)
if(TARGET talmodll)
  # The settings library sits beside the host library that it links ($ORIGIN, as every binary).
  set_target_properties(talmodll PROPERTIES SOVERSION ${PROJECT_VERSION})
  install(TARGETS talmodll LIBRARY DESTINATION ${TALMO_INSTALL_PRIVLIBDIR} NAMELINK_SKIP)
endif()

# The program looks for TALMO.HLP in ../share/talmo from its own folder.
install(FILES ${PROJECT_SOURCE_DIR}/resources/TALMO.HLP DESTINATION ${TALMO_INSTALL_DATADIR})

set(_talmo_data ${PROJECT_SOURCE_DIR}/data)
install(FILES ${_talmo_data}/talmo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${_talmo_data}/talmo.metainfo.xml.in ${PROJECT_BINARY_DIR}/data/${TALMO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/data/${TALMO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${_talmo_data}/icons/${size}/talmo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${_talmo_data}/icons/talmo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Man pages are installed compressed, as Debian's policy wants them; gzip -n keeps the file the
# same from build to build.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/talmo.1.gz
                   COMMAND ${GZIP_PROGRAM} -9 -n -c ${_talmo_data}/talmo.1 > ${PROJECT_BINARY_DIR}/data/talmo.1.gz
                   DEPENDS ${_talmo_data}/talmo.1 VERBATIM)
add_custom_target(talmo_manpage ALL DEPENDS ${PROJECT_BINARY_DIR}/data/talmo.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/data/talmo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence and the changes, where Debian's policy has them: share/doc/talmo/copyright in the
# machine-readable format, with the licence's text from LICENSE, and the upstream changelog.gz,
# CHANGELOG.md as it is (plain text). The Debian package adds its own changelog.Debian.gz
# (cmake/package_staged.cmake).
set(_talmo_docdir ${CMAKE_INSTALL_DATADIR}/doc/talmo)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE _talmo_notice REGEX "^Copyright ")
# talmo --version gives the same notice (resources/version.h).
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/version.h _talmo_version_notice REGEX "define TALMO_COPYRIGHT")
string(REGEX REPLACE ".*\"(.*)\".*" "\\1" _talmo_version_notice "${_talmo_version_notice}")
if(NOT _talmo_version_notice STREQUAL _talmo_notice)
  message(FATAL_ERROR "resources/version.h gives the copyright as \"${_talmo_version_notice}\", LICENSE as \"${_talmo_notice}\"")
endif()
string(REGEX REPLACE "^Copyright (\\([cC]\\) )?" "" _talmo_notice "${_talmo_notice}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _talmo_license)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" _talmo_license "${_talmo_license}")
string(STRIP "${_talmo_license}" _talmo_license)
string(REGEX REPLACE "\n\n" "\n.\n" _talmo_license "${_talmo_license}")
string(REPLACE "\n" "\n " _talmo_license " ${_talmo_license}")
file(WRITE ${PROJECT_BINARY_DIR}/data/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: Talmo\n"
     "Upstream-Contact: ${TALMO_MAINTAINER}\n"
     "Source: ${TALMO_HOMEPAGE}\n\n"
     "Files: *\n"
     "Copyright: ${_talmo_notice}\n"
     "License: Expat\n\n"
     "License: Expat\n"
     "${_talmo_license}\n")
install(FILES ${PROJECT_BINARY_DIR}/data/copyright DESTINATION ${_talmo_docdir})

add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/data/changelog.gz
                   COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/CHANGELOG.md > ${PROJECT_BINARY_DIR}/data/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md VERBATIM)
add_custom_target(talmo_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/data/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/data/changelog.gz DESTINATION ${_talmo_docdir})

# cmake --build BUILD --target uninstall: removes every file that the last cmake --install from
# BUILD put in place (its install_manifest.txt), then Talmo's own folders when they are empty.
add_custom_target(uninstall
                  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${PROJECT_BINARY_DIR}/install_manifest.txt
                          "-DOWN_FOLDERS=${TALMO_INSTALL_PRIVLIBDIR};${TALMO_INSTALL_DATADIR};${_talmo_docdir}"
                          -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
                  COMMENT "Removing what cmake --install put in place" VERBATIM)

# The manifest names the files where this install put them: with DESTDIR in front when one was
# given (cmake lists them without it), so that uninstall removes the staged copies, never the
# files of the same names under the prefix itself. A relative DESTDIR counts from the folder the
# install ran in, as cmake's own copying takes it.
install(CODE [[
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    get_filename_component(_talmo_destdir "$ENV{DESTDIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    string(REGEX REPLACE "/+$" "" _talmo_destdir "${_talmo_destdir}")
    set(_talmo_staged "")
    foreach(_talmo_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      list(APPEND _talmo_staged "${_talmo_destdir}${_talmo_file}")
    endforeach()
    set(CMAKE_INSTALL_MANIFEST_FILES "${_talmo_staged}")
  endif()
]])
