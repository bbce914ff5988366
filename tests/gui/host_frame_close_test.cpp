// A program's loop ends with exit code 0 on the manager's close request and on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>

#include "child_process.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;

TEST(HostFrameClose, TheLoopEndsWithZeroOnCloseRequestAndOnSigterm) {
    struct Case {
        const char* name;
        void (*ask_to_end)(testsupport::XDisplay&, Window, testsupport::ChildProcess&);
    };
    const Case cases[] = {
        {"WM_DELETE_WINDOW",
         [](testsupport::XDisplay& x, Window w, testsupport::ChildProcess&) { x.SendDeleteRequest(w); }},
        {"SIGTERM", [](testsupport::XDisplay&, Window, testsupport::ChildProcess& p) { p.Signal(SIGTERM); }},
    };
    testsupport::XDisplay x;
    ASSERT_TRUE(x.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ChildProcess demo(std::string(TALMO_BIN_DIR) + "/host_frame_demo", {});
        // The demo names its window once its loop runs.
        unsigned long w = 0;
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return std::sscanf(demo.Stdout().c_str(), "window %lu", &w) == 1; }, 5s))
            << demo.Stderr();
        c.ask_to_end(x, w, demo);
        EXPECT_EQ(demo.Wait(5s), 0) << demo.Stderr();
    }
}

} // namespace
