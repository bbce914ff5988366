// talmo on a Wayland desktop, through XWayland under weston's headless back end: the window is
// shown and painted, and SIGTERM ends the program. Skipped, with weston's reason, only where
// weston cannot run at all.
#include <gtest/gtest.h>

#include <signal.h>

#include "talmo_child.h"
#include "talmo_program.h"
#include "weston.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;

TEST(XWayland, TheWindowIsShownAndPaintedAndSigtermEndsTheProgram) {
    TALMO_NEED_PROGRAMS(TALMO_WESTON_PROGRAMS);
    testsupport::Weston weston;
    if (!weston.cannot_run().empty()) GTEST_SKIP() << weston.cannot_run();
    ASSERT_EQ(weston.error(), "");
    testsupport::XDisplay x(weston.x_display()); // XWayland starts with its first client
    ASSERT_TRUE(x.ok()) << "no connection to " << weston.x_display();
    testsupport::ProgramHost host;
    ChildProcess talmo(testsupport::kTalmo, weston.In(host.Opts()));
    const std::optional<Window> w = testsupport::WaitForWindow(x, talmo);
    ASSERT_TRUE(w) << talmo.Stderr();
    EXPECT_TRUE(x.Viewable(*w));
    const testsupport::XPixels shot = testsupport::Painted(x, *w);
    EXPECT_GT(testsupport::TitleBarRows(shot), 0) << "the frame is painted";
    talmo.Signal(SIGTERM);
    EXPECT_EQ(talmo.Wait(10s), 0) << talmo.Stderr();
}

} // namespace
