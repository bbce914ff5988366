// Moving talmo's window by dragging its numbers with mouse button 1, on an X server of the
// test's own with and without a window manager; clicks and double clicks keep their meaning.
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

using testsupport::kTalmo;

using testsupport::Desktop;

class TalmoDrag : public testing::TestWithParam<Desktop> {
  protected:
    void SetUp() override {
        if (GetParam().window_manager) TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
        ASSERT_EQ(server_.error(), "");
        x_ = server_.Connect();
        ASSERT_TRUE(x_->ok());
        talmo_ = std::make_unique<ChildProcess>(kTalmo, server_.On(testsupport::TalmoOptions(dir_.path())));
        window_ = testsupport::WaitForWindow(*x_, *talmo_).value_or(0);
        ASSERT_NE(window_, 0u) << talmo_->Stderr();
    }
    void TearDown() override {
        if (!talmo_) return;
        talmo_->Signal(SIGTERM);
        EXPECT_EQ(talmo_->Wait(10s), 0) << talmo_->Stderr();
    }

    XGeometry Now() { return x_->Geometry(window_).value_or(XGeometry{}); }
    bool Reaches(int x, int y, int w, int h) {
        return testsupport::WaitFor(
            [&] {
                XGeometry g = Now();
                return g.x == x && g.y == y && g.width == w && g.height == h;
            },
            10s);
    }
    // The pointer onto the middle of the numbers, through a point aside first: a click there
    // does not pair up with one before it into a double click.
    void PointAtTheNumbers() {
        XGeometry g = Now();
        const int cx = g.x + g.width / 2, cy = g.y + g.height * 2 / 3;
        ASSERT_TRUE(server_.Xdotool({"mousemove", std::to_string(cx + 20), std::to_string(cy), "mousemove",
                                     std::to_string(cx), std::to_string(cy)}));
    }
    std::string Where() {
        XGeometry g = Now();
        return std::to_string(g.x) + "," + std::to_string(g.y) + " " + std::to_string(g.width) + "x" +
               std::to_string(g.height);
    }

    XServer server_{{96, GetParam().window_manager}};
    std::unique_ptr<testsupport::XDisplay> x_;
    TempDir dir_;
    std::unique_ptr<ChildProcess> talmo_;
    Window window_ = 0;
};

TEST_P(TalmoDrag, TheNumbersMoveTheBareWindowAndClicksKeepTheirMeaning) {
    const XGeometry start = Now();

    // A double click removes the title-bar row; the lower edge stays.
    PointAtTheNumbers();
    ASSERT_TRUE(server_.Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(testsupport::WaitFor([&] { return Now().height < start.height; }, 10s)) << Where();
    const XGeometry bare = Now();
    EXPECT_EQ(bare.y + bare.height, start.y + start.height);
    EXPECT_EQ(bare.x, start.x);

    // A click without movement does nothing, and a drag moves the frame by as much as the
    // pointer went: the window is exactly there afterwards, at the size it had.
    PointAtTheNumbers();
    ASSERT_TRUE(server_.Xdotool({"click", "1"}));
    PointAtTheNumbers();
    std::vector<std::string> drag = {"mousedown", "1"};
    for (int step = 0; step < 6; ++step)
        drag.insert(drag.end(), {"sleep", "0.05", "mousemove_relative", "--", "10", "-8"});
    // One more motion after a pause, for a manager that took the pointer over meanwhile.
    drag.insert(drag.end(), {"sleep", "0.2", "mousemove_relative", "--", "1", "0", "mousemove_relative", "--",
                             "-1", "0", "sleep", "0.1", "mouseup", "1"});
    ASSERT_TRUE(server_.Xdotool(drag));
    EXPECT_TRUE(Reaches(bare.x + 60, bare.y - 48, bare.width, bare.height)) << Where();

    // A double click still brings the controls back, above the moved window.
    PointAtTheNumbers();
    ASSERT_TRUE(server_.Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    EXPECT_TRUE(Reaches(bare.x + 60, start.y - 48, start.width, start.height)) << Where();
}

INSTANTIATE_TEST_SUITE_P(Desktops, TalmoDrag, testing::ValuesIn(testsupport::kDesktops),
                         testsupport::DesktopName);

} // namespace
