// The live monitor on a fixture host: the display follows the swap file, alarms ring, the
// frame loses and regains its controls.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "htesting.h"
#include "monitor_session.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FixtureHost;
using testsupport::MonitorSession;

std::string Line1(MonitorSession& s) {
    return s.data()->pDisplay->szLine1;
}
std::string Line2(MonitorSession& s) {
    return s.data()->pDisplay->szLine2;
}

// A fast interval, so that a test waits for cycles of 100 ms, not of 2.5 s.
void Speed(MonitorSession& s) {
    s.data()->pOptions->ulInterval.Set(100);
}

// Holds only the test's X connection. Each test makes its own host and then its session, so the
// fixture figures are in place before the program starts.
class LiveMonitor : public testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use x without
    // checking it again.
    void SetUp() override { ASSERT_TRUE(x.ok()) << "these tests need an X display"; }
    testsupport::XDisplay x;
};

TEST_F(LiveMonitor, DisplayFollowsTheSwapFile) {
    FixtureHost host;
    MonitorSession s;
    ASSERT_TRUE(s.started());
    Speed(s);
    // The separator comes from the running options, so the expected text holds whichever character
    // is set there.
    char sep = s.data()->pOptions->chThousands;
    std::string first = std::string("3") + sep + "000" + sep + "000 / ";
    // rfind with position 0 is a prefix test: only the swap size and the slash are compared, and
    // the figure after them may be anything.
    EXPECT_TRUE(s.Pump([&] { return Line1(s).rfind(first, 0) == 0; }, 5s)) << Line1(s);
    host.SetSwapFile(4100000);
    std::string second = std::string("4") + sep + "100" + sep + "000 / ";
    EXPECT_TRUE(s.Pump([&] { return Line1(s).rfind(second, 0) == 0; }, 5s)) << Line1(s);
    EXPECT_EQ(Line2(s), "");
}

TEST_F(LiveMonitor, SwapDriveShowsSwapInUseAndSwapFree) {
    FixtureHost host("S:\\");
    host.SetMeminfo(1000, 400); // 600 kB in use, 400 kB free
    MonitorSession s;
    ASSERT_TRUE(s.started());
    Speed(s);
    s.data()->pOptions->usSwapUnit = UNIT_SWAP_KILOBYTES;
    s.data()->pOptions->usFreeUnit = UNIT_FREE_KILOBYTES;
    EXPECT_TRUE(s.Pump([&] { return Line1(s) == "600 / 400"; }, 5s)) << Line1(s);
    // The first argument is the total and the second the free part, so the swap in use becomes
    // 1000 - 100 = 900.
    host.SetMeminfo(1000, 100);
    EXPECT_TRUE(s.Pump([&] { return Line1(s) == "900 / 100"; }, 5s)) << Line1(s);
}

TEST_F(LiveMonitor, GrowthAlarmRingsANoteOncePerQualifyingChange) {
    FixtureHost host;
    host.SetSwapFile(500000); // below the step: never tested
    MonitorSession s;
    ASSERT_TRUE(s.started());
    Speed(s);
    s.data()->pOptions->fGrowAlarm.Set(1);
    // Watching starts before the first size is awaited, so a note rung at 500000 would be listed
    // as an extra "note@3000000" and fail the comparison.
    x.WatchBells();
    // Builds a predicate for Pump. It compares the byte count under the display's lock, not the
    // formatted line, and keeps v by value because the predicate outlives this call.
    auto sizeShown = [&](uint64_t v) {
        return [&s, v] {
            std::lock_guard<std::mutex> g(s.data()->pDisplay->lock);
            return s.data()->pDisplay->ulSwapBytes == v;
        };
    };
    ASSERT_TRUE(s.Pump(sizeShown(500000), 5s));
    std::vector<std::string> bells;
    // From 3000000, which rings, 3500000 is 500000 away and stays silent, while 4024001 is 1024001
    // away and rings. The same size again is silent, and 1975999, a drop of 2048002, rings too.
    for (uint64_t size : {3000000ull, 3500000ull, 4024001ull, 4024001ull, 1975999ull}) {
        host.SetSwapFile(size);
        // For the repeated 4024001 this holds at once, so the 300 ms after it, about three cycles,
        // are what gives a wrong second note time to ring.
        ASSERT_TRUE(s.Pump(sizeShown(size), 5s));
        s.Pump([] { return false; }, 300ms); // cycles at the same size ring nothing
        for (auto& b : x.BellNames())
            bells.push_back(b + "@" + std::to_string(size));
    }
    EXPECT_EQ(bells, (std::vector<std::string>{"note@3000000", "note@4024001", "note@1975999"}));
}

// Hidden and shown as the X server has it: the frame's window unmapped, then mapped again.
TEST_F(LiveMonitor, FreeSpaceAlarmHidesAndShowsTheFrameWithThreeWarnings) {
    FixtureHost host("S:\\");
    host.SetMeminfo(400 * 1024, 200 * 1024); // 200 MB free
    MonitorSession s;
    ASSERT_TRUE(s.started());
    OPTIONSREC* o = s.data()->pOptions;
    o->fMinFreeAlarm = 1;
    o->fNeverHide = 0;
    // The threshold lies between the figures used here: 200 and 300 MB free hide the frame, 50 MB
    // shows it.
    o->ulMinFreeMB = 100;
    Speed(s);
    x.WatchBells();
    const Window w = hwin_x11_window(s.frame());
    ASSERT_NE(w, 0u);
    // A failed query gives -1, which is neither IsUnmapped nor IsViewable, so a lost window does
    // not pass for a hidden one.
    auto mapState = [&] { return x.MapState(w).value_or(-1); };
    EXPECT_TRUE(s.Pump([&] { return mapState() == IsUnmapped; }, 5s)) << "hidden above the threshold";
    host.SetMeminfo(400 * 1024, 50 * 1024);
    EXPECT_TRUE(s.Pump([&] { return mapState() == IsViewable; }, 5s)) << "shown at the threshold";
    s.Pump([] { return false; }, 300ms);
    EXPECT_EQ(x.BellNames(), (std::vector<std::string>{"warning", "warning", "warning"}));
    host.SetMeminfo(400 * 1024, 300 * 1024);
    EXPECT_TRUE(s.Pump([&] { return mapState() == IsUnmapped; }, 5s)) << "hidden again above it";
}

// The frame's height changes by the title bar's rows that the screen shows, its lower edge and
// width stay; the title reads TALMO at start and Talmo once the controls came back.
TEST_F(LiveMonitor, DoubleClickTogglesTheControlsKeepingTheLowerEdge) {
    FixtureHost host;
    MonitorSession s;
    ASSERT_TRUE(s.started());
    char title[32] = "";
    hwin_query_text(s.frame(), title, sizeof title);
    EXPECT_STREQ(title, "TALMO");

    const Window w = hwin_x11_window(s.frame());
    ASSERT_NE(w, 0u);
    testsupport::XPixels shot;
    // Waits until the title bar is there or gone as asked and two pictures in a row are equal, so
    // a half-drawn frame is not accepted. The settled picture stays in shot for the caller.
    auto painted = [&](bool titleBar) {
        testsupport::XPixels last;
        return s.Pump(
            [&] {
                last = shot;
                shot = x.Pixels(w);
                return !shot.rgb.empty() && (testsupport::TitleBarRows(shot) > 0) == titleBar && shot == last;
            },
            5s);
    };
    ASSERT_TRUE(painted(true));
    // Measured while the title bar is still shown; the same count serves both rounds, since the
    // stripped frame has no such rows.
    const int titleRows = testsupport::TitleBarRows(shot);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i == 0 ? "strip" : "restore");
        auto was = x.Geometry(w);
        ASSERT_TRUE(was);
        hwin_send(s.client(), HM_BUTTON1DBLCLK, 0, 0);
        EXPECT_TRUE(painted(i == 1));
        auto now = x.Geometry(w);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->height, was->height + (i == 0 ? -titleRows : titleRows));
        // y grows downward, so the top edge must move by what the height loses: with 20 title
        // rows, y 50 and height 100 become y 70 and height 80, and both end at 150.
        EXPECT_EQ(now->y + now->height, was->y + was->height) << "the lower edge stays";
        EXPECT_EQ(now->x, was->x);
        EXPECT_EQ(now->width, was->width);
        EXPECT_EQ(s.data()->pOptions->fFrameControls, i == 0 ? 0u : 1u);
    }
    hwin_query_text(s.frame(), title, sizeof title);
    EXPECT_STREQ(title, "Talmo");
}

TEST_F(LiveMonitor, SwapFileGoneForAMomentCostsOneCycle) {
    FixtureHost host;
    MonitorSession s;
    ASSERT_TRUE(s.started());
    Speed(s);
    // A first line on display proves that a measurement has succeeded before the file is taken
    // away.
    ASSERT_TRUE(s.Pump([&] { return !Line1(s).empty(); }, 5s));
    std::string away = host.root() + "/away";
    for (int i = 0; i < 5; i++) {
        std::filesystem::rename(host.SwapFile(), away);
        s.Pump([] { return false; }, 60ms); // well within the five retries of 50 ms
        std::filesystem::rename(away, host.root() + "/drive_d/SWAPPER.DAT");
        // Longer than the 100 ms interval, so a cycle can find the file again before the next
        // round removes it.
        s.Pump([] { return false; }, 150ms);
    }
    EXPECT_FALSE(s.loop_ended());
    // A new size must reach the display: this shows that the loop still measures, not merely that
    // it has not ended.
    host.SetSwapFile(1234567);
    char sep = s.data()->pOptions->chThousands;
    EXPECT_TRUE(
        s.Pump([&] { return Line1(s).rfind(std::string("1") + sep + "234" + sep + "567", 0) == 0; }, 5s));
}

TEST_F(LiveMonitor, SwapFileMissingForSixAttemptsEndsWithStatusOne) {
    FixtureHost host;
    MonitorSession s;
    ASSERT_TRUE(s.started());
    Speed(s);
    ASSERT_TRUE(s.Pump([&] { return !Line1(s).empty(); }, 5s));
    testing::internal::CaptureStderr();
    std::filesystem::remove(host.root() + "/drive_d/SWAPPER.DAT");
    // The predicate never holds, so the result rests on loop_ended, within at most 5 s.
    EXPECT_TRUE(s.Pump([&] { return false; }, 5s) || s.loop_ended());
    EXPECT_TRUE(s.loop_ended());
    EXPECT_EQ(s.End(), 1);
    std::string err = testing::internal::GetCapturedStderr();
    // The message must name the file by its drive path, not by the path under the host's root that
    // was removed above.
    EXPECT_NE(err.find("D:\\SWAPPER.DAT"), std::string::npos) << err;
}

} // namespace
