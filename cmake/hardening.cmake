# The hardening that Debian builds its packages with, for every build of every target: stack
# protector, stack clash protection, control-flow protection, position-independent executables,
# read-only relocations bound at start, and fortified libc calls where the code is optimised.
# A Debian packager's flags (dpkg-buildflags) repeat these harmlessly, a _FORTIFY_SOURCE of the
# packager's own is kept, and TALMO_HARDENING=OFF leaves the choice to the packager alone.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(TALMO_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(NOT TALMO_HARDENING)
  return()
endif()

# Executables link with -pie when their code is position independent (policy CMP0083).
check_pie_supported(LANGUAGES CXX)

# -fcf-protection is x86 only, -fstack-clash-protection not on every target: each flag is taken
# where the compiler accepts it.
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "TALMO_HAS${flag}" var)
  check_cxx_compiler_flag(${flag} ${var})
  if(${var})
    add_compile_options(${flag})
  endif()
endforeach()

# Fortified calls need optimisation; without it the compiler warns and checks nothing.
if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}" MATCHES "_FORTIFY_SOURCE")
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
