# Run by cpack on the staged tree of the Debian package, before the package is made from it: every
# ELF file is stripped as Debian's own packages are (symbols, and the .comment and .note sections
# that only name the compiler), and the package's Depends come from dpkg-shlibdeps over them, with
# Talmo's own libraries in their private folder. CPack's own dependency search is left off: it
# adds ldconfig to the maintainer scripts for any library under /usr/lib, which a private folder
# does not need, and those scripts would keep a removed package listed until it is purged.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return() # an archive (cpack -G TGZ) is the installed tree as it is
endif()
# The Debian package's own changelog beside the upstream one.
set(docdir "${CPACK_TEMPORARY_DIRECTORY}${CPACK_TALMO_DOCDIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -DOUTPUT=${docdir}/changelog.Debian -DPACKAGE=talmo
                        -DVERSION=${CPACK_PACKAGE_VERSION} -DREVISION=${CPACK_DEBIAN_PACKAGE_RELEASE}
                        -DDATE=${CPACK_TALMO_RELEASE_DATE} "-DMAINTAINER=${CPACK_TALMO_MAINTAINER}"
                        -P "${CPACK_TALMO_SOURCE_DIR}/cmake/debian_changelog.cmake"
                RESULT_VARIABLE rc)
if(rc EQUAL 0)
  execute_process(COMMAND "${CPACK_TALMO_GZIP}" -9 -n -f "${docdir}/changelog.Debian" RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot write ${docdir}/changelog.Debian.gz")
endif()

# The package is built from the upstream tree, for the systems it is installed on, not uploaded
# to Debian: there is no bug that asks for it (an ITP) for its first changelog entry to close.
file(WRITE "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides/talmo"
     "# Built from the upstream tree, not uploaded to Debian: no ITP bug to close.\n"
     "talmo: initial-upload-closes-no-bugs\n")

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
set(elf_files "")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  list(APPEND elf_files "${file}")
  set(how --remove-section=.comment --remove-section=.note)
  if(file MATCHES "\\.so(\\.[0-9]+)*$")
    list(APPEND how --strip-unneeded)
  endif()
  execute_process(COMMAND "${CPACK_TALMO_STRIP}" ${how} "${file}" RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot strip ${file}: ${err}")
  endif()
endforeach()

find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) is needed for the package's dependencies")
endif()
# dpkg-shlibdeps wants a debian/control where it runs: an empty one, outside the staged tree.
set(scratch "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps")
file(REMOVE_RECURSE "${scratch}")
file(WRITE "${scratch}/debian/control" "")
# Talmo's own libraries come with the program, in this package: no dependency for them.
file(WRITE "${scratch}/debian/shlibs.local"
     "libtalmohost ${CPACK_PACKAGE_VERSION}\nlibtalmodll ${CPACK_PACKAGE_VERSION}\n")
# A DEBIAN folder marks the staged tree as the package's, where dpkg-shlibdeps resolves $ORIGIN;
# it is removed before the package is made.
file(MAKE_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}/DEBIAN")
execute_process(COMMAND "${DPKG_SHLIBDEPS}" -O "-l${CPACK_TEMPORARY_DIRECTORY}${CPACK_TALMO_PRIVLIBDIR}" ${elf_files}
                WORKING_DIRECTORY "${scratch}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${scratch}" "${CPACK_TEMPORARY_DIRECTORY}/DEBIAN")
if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies (status ${rc}): ${err}")
endif()
if(err)
  message(WARNING "dpkg-shlibdeps: ${err}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
# The desktop notices' bus library is loaded with the first notice, so dpkg-shlibdeps does not
# see it; notices are a part of the program, so it is a dependency all the same (241 is the first
# with every function that notify_library.cpp looks up, sd_bus_close_unref the last of them).
if(NOT CPACK_DEBIAN_PACKAGE_DEPENDS MATCHES "(^|, )libsystemd0( |,|$)")
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libsystemd0 (>= 241)")
endif()
message(STATUS "Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")

# Two builds of one commit give the same package: every file's time is SOURCE_DATE_EPOCH, the
# time of the commit when the caller set none (the release's date outside a git work tree), and
# cpack writes the archives with it.
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  execute_process(COMMAND git -C "${CPACK_TALMO_SOURCE_DIR}" log -1 --format=%ct
                  RESULT_VARIABLE rc OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT rc EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    # Days since 1970-01-01 of the release's date (Howard Hinnant's days_from_civil).
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" ok "${CPACK_TALMO_RELEASE_DATE}")
    math(EXPR y "${CMAKE_MATCH_1}")
    math(EXPR m "${CMAKE_MATCH_2}")
    math(EXPR d "${CMAKE_MATCH_3}")
    if(m LESS_EQUAL 2)
      math(EXPR y "${y} - 1")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR mp "(${m} + 9) % 12")
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR epoch "(${era} * 146097 + ${doe} - 719468) * 86400")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
execute_process(COMMAND find "${CPACK_TEMPORARY_DIRECTORY}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot set the times of the staged files")
endif()
message(STATUS "SOURCE_DATE_EPOCH: $ENV{SOURCE_DATE_EPOCH}")
