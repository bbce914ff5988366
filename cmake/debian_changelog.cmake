# Writes the Debian package's own changelog (changelog.Debian), one entry for its revision of the
# upstream release; the upstream changes are in changelog.gz, CHANGELOG.md as it is.
# cmake -DOUTPUT=changelog.Debian -DPACKAGE=talmo -DVERSION=2.00 -DREVISION=1 -DDATE=YYYY-MM-DD
# -DMAINTAINER="Name <address>" -P debian_changelog.cmake

# "Tue, 22 Dec 2026 00:00:00 +0000" of a date YYYY-MM-DD (the day of the week by Sakamoto's rule).
function(talmo_rfc2822_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ok "${iso}")
  if(NOT ok)
    message(FATAL_ERROR "\"${iso}\" is no date YYYY-MM-DD")
  endif()
  set(y ${CMAKE_MATCH_1})
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR i "${m} - 1")
  list(GET offsets ${i} t)
  if(m LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR w "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${t} + ${d}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${w} day)
  list(GET months ${i} month)
  set(${out} "${day}, ${CMAKE_MATCH_3} ${month} ${CMAKE_MATCH_1} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

talmo_rfc2822_date("${DATE}" when)
file(WRITE "${OUTPUT}"
     "${PACKAGE} (${VERSION}-${REVISION}) unstable; urgency=medium\n\n"
     "  * Package of the upstream release ${VERSION}, built with its own CMake rules;\n"
     "    the upstream changes are in changelog.gz.\n\n"
     " -- ${MAINTAINER}  ${when}\n")
