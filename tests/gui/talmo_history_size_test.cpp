// Sizing the history window by its border, as a user does, with and without a window manager
// (which then follows the pointer): never below the size the window opens at.
#include <gtest/gtest.h>

#include <signal.h>

#include "child_process.h"
#include "talmo_program.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::TempDir;
using testsupport::XGeometry;
using testsupport::XServer;

// Runs talmo on an X server of its own, once for each desktop in kDesktops, and drags the history
// window's lower-right corner with synthetic mouse input. SetUp connects to the server, starts the
// program in a temporary folder and waits for its main window; TearDown ends it with SIGTERM and
// expects exit code 0. The test reads sizes back from the server through Now and polls them, since
// a resize takes effect some time after the drag.
class TalmoHistorySize : public testing::TestWithParam<testsupport::Desktop> {
  protected:
    void SetUp() override {
        ASSERT_EQ(server_.error(), "");
        x_ = server_.Connect();
        ASSERT_TRUE(x_->ok());
        talmo_ = std::make_unique<ChildProcess>(testsupport::kTalmo,
                                                server_.On(testsupport::TalmoOptions(dir_.path())));
        main_ = testsupport::WaitForWindow(*x_, *talmo_, "Talmo").value_or(0);
        ASSERT_NE(main_, 0u) << talmo_->Stderr();
    }
    void TearDown() override {
        // SetUp can fail before the program is started, and TearDown runs even then.
        if (!talmo_) return;
        talmo_->Signal(SIGTERM);
        EXPECT_EQ(talmo_->Wait(10s), 0) << talmo_->Stderr();
    }
    // A window without a geometry gives an empty one, so callers that need a real size check the
    // width.
    XGeometry Now(Window w) { return x_->Geometry(w).value_or(XGeometry{}); }
    bool Xdo(std::vector<std::string> args) { return server_.Xdotool(args); }
    static std::string N(int v) { return std::to_string(v); }

    // Declared first and so destroyed last: the connection and the program go before their server.
    XServer server_{{96, GetParam().window_manager}};
    std::unique_ptr<testsupport::XDisplay> x_;
    TempDir dir_;
    std::unique_ptr<ChildProcess> talmo_;
    Window main_ = 0;
};

// Its lower-right corner dragged outwards, it grows with the pointer; dragged inwards past where
// it opened, it stays at that size.
TEST_P(TalmoHistorySize, ItsCornerDraggedSizesItNeverBelowItsFirstSize) {
    ASSERT_TRUE(testsupport::WaitFor([&] { return x_->Viewable(main_); }, 10s));
    const XGeometry m = Now(main_);
    // The click near the frame's top left corner opens the system menu; the pause lets it appear
    // before its mnemonic h is typed.
    ASSERT_TRUE(Xdo({"mousemove", N(m.x + 8), N(m.y + 8), "click", "1", "sleep", "0.4", "key", "h"}));
    std::optional<Window> w;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return (w = x_->FindWindow(talmo_->pid(), "Talmo History")) && x_->Viewable(*w); }, 10s))
        << talmo_->Stderr();
    XGeometry first{};
    // Two readings 100 ms apart must agree in position, or the first drag would aim at a corner
    // that is still moving.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            const XGeometry a = Now(*w);
            std::this_thread::sleep_for(100ms);
            first = Now(*w);
            return a.x == first.x && a.y == first.y && first.width > 0;
        },
        5s));

    const auto drag = [&](int dx, int dy) {
        const XGeometry g = Now(*w);
        // The last pixel inside the window: at x 100 and width 300 that is 399, since 400 is
        // already outside.
        const int cx = g.x + g.width - 1, cy = g.y + g.height - 1;
        // The last motions after a pause, for a manager that took the pointer over meanwhile.
        return Xdo({"mousemove",
                    N(cx),
                    N(cy),
                    "mousedown",
                    "1",
                    "sleep",
                    "0.05",
                    "mousemove",
                    N(cx + dx / 2),
                    N(cy + dy / 2),
                    "sleep",
                    "0.2",
                    "mousemove",
                    N(cx + dx),
                    N(cy + dy),
                    "mousemove_relative",
                    "--",
                    "1",
                    "0",
                    "mousemove_relative",
                    "--",
                    "-1",
                    "0",
                    "sleep",
                    "0.1",
                    "mouseup",
                    "1"});
    };
    ASSERT_TRUE(drag(120, 80));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            const XGeometry g = Now(*w);
            return g.width == first.width + 120 && g.height == first.height + 80;
        },
        5s))
        << "larger by the drag: " << Now(*w).width << "x" << Now(*w).height << " from " << first.width << "x"
        << first.height;

    // Starting from the enlarged size, this would end 120 by 80 below the first size if nothing
    // stopped it.
    ASSERT_TRUE(drag(-240, -160));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            const XGeometry g = Now(*w);
            return g.width == first.width && g.height == first.height;
        },
        5s))
        << "no smaller than it opened: " << Now(*w).width << "x" << Now(*w).height;
}

INSTANTIATE_TEST_SUITE_P(Desktops, TalmoHistorySize, testing::ValuesIn(testsupport::kDesktops),
                         testsupport::DesktopName);

} // namespace
