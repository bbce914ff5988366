# Run by cpack on the staged tree of the Debian package, before the package is made from it: every
# ELF file is stripped as Debian's own packages are (symbols, and the .comment and .note sections
# that only name the compiler), and the package's Depends come from dpkg-shlibdeps over them, with
# Talmo's own libraries in their private folder. CPack's own dependency search is left off: it
# adds ldconfig to the maintainer scripts for any library under /usr/lib, which a private folder
# does not need, and those scripts would keep a removed package listed until it is purged.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return() # an archive (cpack -G TGZ) is the installed tree as it is
endif()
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
execute_process(COMMAND "${DPKG_SHLIBDEPS}" -O "-l${CPACK_TEMPORARY_DIRECTORY}${CPACK_TALMO_PRIVLIBDIR}" ${elf_files}
                WORKING_DIRECTORY "${scratch}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${scratch}")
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
