// Things outside the tests that a test needs: an X server, a window manager, a session bus, a
// compositor. Where one is missing, the test skips and says why (ctest reports it skipped), as a
// build daemon runs the tests with none of them. tools/test provides all of them (its own X
// server, and tools/deps.sh installs every program the tests start) and says so with
// TALMO_TEST_PROVIDED=1: there a missing thing is a fault of the run, and the test fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "needed_program.h"

namespace testsupport {

// The exit status of a test program that skips as a whole (ctest's SKIP_RETURN_CODE).
constexpr int kSkipStatus = 77;

inline bool RunProvidesAll() {
    const char* provided = std::getenv("TALMO_TEST_PROVIDED");
    return provided && std::strcmp(provided, "1") == 0;
}

} // namespace testsupport

// Skips the test (or a global environment: all of them) for want of `why`; fails it instead
// where tools/test provides everything.
#define TALMO_SKIP_FOR_WANT_OF(why)                                                                          \
    do {                                                                                                     \
        if (testsupport::RunProvidesAll()) {                                                                 \
            FAIL() << (why) << " (TALMO_TEST_PROVIDED=1: the run should have provided it)";                  \
        }                                                                                                    \
        GTEST_SKIP() << (why);                                                                               \
    } while (0)

// Skips the test (fails it where tools/test provides everything) when one of the programs
// ({"openbox", "a window manager"}, ...) is not installed. Before the test starts any of them.
#define TALMO_NEED_PROGRAMS(...)                                                                             \
    do {                                                                                                     \
        const std::string talmo_missing_ = testsupport::MissingProgram({__VA_ARGS__});                       \
        if (!talmo_missing_.empty()) TALMO_SKIP_FOR_WANT_OF(talmo_missing_);                                 \
    } while (0)
