// The programs that a test starts besides the one tested (a window manager, a session bus, a
// compositor), asked for by name: why a test cannot run where one is not installed.
#pragma once

#include <initializer_list>
#include <string>

namespace testsupport {

// A program that a test starts, and what it is to the test ("a window manager").
struct NeededProgram {
    const char* name;
    const char* what;
};

// Why a test cannot run here: the first of `programs` that is not on PATH, with what it is to
// the test and the Debian package that has it ("openbox is not installed: ..."); "" when every
// one of them is. TALMO_NEED_PROGRAMS (run_provides.h) skips a test with it.
std::string MissingProgram(std::initializer_list<NeededProgram> programs);

} // namespace testsupport
