// The program talmo as the screen shows it: hidden and shown by the free-space alarm, minimized
// and hidden by the user, with and without a window manager, and what a hidden copy costs.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <dirent.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "child_process.h"
#include "profile_text.h"
#include "talmo_child.h"
#include "x_display.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::ClickAt;
using testsupport::kTalmo;
using testsupport::Painted;
using testsupport::ProgramHost;
using testsupport::WaitFor;
using testsupport::WaitForWindow;
using testsupport::XDisplay;
using testsupport::Xdo;
using testsupport::XPixels;
using testsupport::XServer;

// The free-space alarm on, hiding above 100 MB free, measuring every 100 ms.
OPTIONSREC AlarmProfile() {
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.fMinFreeAlarm = 1;
    rec.fNeverHide = 0;
    rec.ulMinFreeMB = 100;
    rec.ulInterval.Set(100);
    rec.wpFrame.x = 100, rec.wpFrame.y = 300, rec.wpFrame.cx = 320, rec.wpFrame.cy = 120;
    return rec;
}

// The program's windows that the screen shows (its frame, a pull-down menu).
int ViewableWindows(XDisplay& x, ChildProcess& p) {
    int n = 0;
    for (Window w : x.WindowsOfPid(p.pid()))
        n += x.Viewable(w) ? 1 : 0;
    return n;
}

// Nothing of the program's on the screen: its window unmapped, not merely covered or moved.
bool OffTheScreen(XDisplay& x, ChildProcess& p, Window w) {
    return x.MapState(w) == IsUnmapped && !x.FindWindow(p.pid());
}

// An X server of the test's own, with or without a manager, and a program folder.
struct Screen {
    explicit Screen(bool withManager)
        : manager(withManager), server({96, withManager}), x(server.display()) {}
    bool manager;
    XServer server;
    XDisplay x;
    ProgramHost host;
};

class OnAServer : public testing::TestWithParam<bool>, protected Screen {
  protected:
    OnAServer() : Screen(GetParam()) {}
    void SetUp() override {
        ASSERT_FALSE(server.display().empty()) << server.error();
        ASSERT_TRUE(x.ok());
    }
};

INSTANTIATE_TEST_SUITE_P(Manager, OnAServer, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Openbox" : "None"; });

// Above the threshold the frame leaves the screen; at the threshold it comes back, the same X
// window, painted with the figures of the moment, and three warnings ring then, not before.
TEST_P(OnAServer, TheFreeSpaceAlarmUnmapsTheFrameAndMapsItBackWithNewFigures) {
    host.SetFreeMb(50);
    host.WriteProfile(AlarmProfile());
    x.WatchBells();
    ChildProcess p(kTalmo, host.Opts(server.display()));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    const XPixels before = Painted(x, *w);
    ASSERT_FALSE(before.rgb.empty());

    host.SetFreeMb(200);
    EXPECT_TRUE(WaitFor([&] { return OffTheScreen(x, p, *w); }, 5s))
        << "map state " << x.MapState(*w).value_or(-1);
    if (manager) {
        EXPECT_NE(x.WmState(*w), IconicState) << "hidden, not in the task bar";
    }
    std::this_thread::sleep_for(300ms); // cycles above the threshold keep it away, and quiet
    EXPECT_TRUE(OffTheScreen(x, p, *w));
    EXPECT_EQ(x.BellNames(), std::vector<std::string>{});

    host.SetFreeMb(60);
    EXPECT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "the same window, mapped again";
    const XPixels after = Painted(x, *w);
    EXPECT_FALSE(after.rgb.empty());
    EXPECT_NE(after, before) << "the picture of before it went";
    std::vector<std::string> bells;
    WaitFor(
        [&] {
            for (auto& b : x.BellNames())
                bells.push_back(b);
            return bells.size() >= 3;
        },
        5s);
    std::this_thread::sleep_for(300ms);
    for (auto& b : x.BellNames())
        bells.push_back(b);
    EXPECT_EQ(bells, (std::vector<std::string>{"warning", "warning", "warning"}));
    EXPECT_TRUE(p.Running()) << p.Stderr();
}

// The minimize button and the system menu's Hide, clicked as a user does: off the screen; with
// a manager both leave it iconic, in the task bar, from where the manager brings it back.
TEST_P(OnAServer, MinimizeAndHideTakeTheFrameOffTheScreen) {
    struct Case {
        const char* what;
        bool menu; // the system menu's Hide, else the minimize button
    };
    for (const Case& c : {Case{"minimize button", false}, Case{"system menu Hide", true}}) {
        SCOPED_TRACE(c.what);
        ChildProcess p(kTalmo, host.Opts(server.display()));
        auto w = WaitForWindow(x, p);
        ASSERT_TRUE(w) << p.Stderr();
        const XPixels shot = Painted(x, *w);
        const int top = testsupport::TitleBarTop(shot), rows = testsupport::TitleBarRows(shot);
        ASSERT_GT(rows, 0);
        // The buttons are squares at either end of the title-bar row.
        const int y = top + rows / 2;
        if (c.menu) {
            ASSERT_EQ(ClickAt(server.display(), *w, top + rows / 2, y), 0) << "xdotool is needed";
            EXPECT_TRUE(WaitFor([&] { return ViewableWindows(x, p) > 1; }, 5s)) << "the pull-down opens";
            EXPECT_EQ(Xdo(server.display(), "key d"), 0); // Hi~de: H is History...
        } else {
            ASSERT_EQ(ClickAt(server.display(), *w, shot.width - top - rows / 2, y), 0)
                << "xdotool is needed";
        }
        EXPECT_TRUE(WaitFor([&] { return OffTheScreen(x, p, *w); }, 5s))
            << "map state " << x.MapState(*w).value_or(-1);
        if (manager) {
            EXPECT_TRUE(WaitFor([&] { return x.WmState(*w) == IconicState; }, 5s)) << "in the task bar";
            EXPECT_EQ(Xdo(server.display(), "windowactivate " + std::to_string(*w)), 0);
            EXPECT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "the manager brings it back";
        }
        EXPECT_TRUE(p.Running()) << p.Stderr();
    }
}

// A frame the manager iconified on the user's word is not on the screen: at the threshold the
// alarm brings it back with its three warnings.
TEST(TalmoUnderAManager, AFrameIconifiedByTheManagerCountsAsNotVisible) {
    Screen screen(true);
    ASSERT_FALSE(screen.server.display().empty()) << screen.server.error();
    XDisplay& x = screen.x;
    ProgramHost& host = screen.host;
    const std::string display = screen.server.display();
    OPTIONSREC rec = AlarmProfile();
    rec.fNeverHide = 1;
    host.SetFreeMb(50);
    host.WriteProfile(rec);
    ChildProcess p(kTalmo, host.Opts(display));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w);
    x.WatchBells();
    EXPECT_EQ(Xdo(display, "windowminimize " + std::to_string(*w)), 0);
    std::vector<std::string> bells;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (auto& b : x.BellNames())
                bells.push_back(b);
            return bells.size() >= 3 && x.Viewable(*w);
        },
        5s))
        << bells.size() << " bells, map state " << x.MapState(*w).value_or(-1);
    EXPECT_EQ(bells, (std::vector<std::string>{"warning", "warning", "warning"}));
}

// CPU time of every thread of a process so far, in nanoseconds.
uint64_t CpuNanoseconds(pid_t pid) {
    uint64_t sum = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d) return 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(tasks + "/" + e->d_name + "/schedstat");
        uint64_t ns = 0;
        if (in >> ns) sum += ns;
    }
    closedir(d);
    return sum;
}

// A copy that the alarm hides sleeps as a shown one does. The figures go to the test's output;
// the test fails only when the hidden copy spins (a tenth of a core or more).
TEST(TalmoCpu, AHiddenCopyCostsWhatAShownOneCosts) {
    XDisplay x;
    ASSERT_TRUE(x.ok()) << "these tests need an X display";
    ProgramHost hiddenHost, shownHost;
    OPTIONSREC rec = AlarmProfile();
    rec.ulInterval.Set(2500); // the default cycle
    hiddenHost.WriteProfile(rec);
    ChildProcess hidden(kTalmo, hiddenHost.Opts()), shown(kTalmo, shownHost.Opts());
    ASSERT_TRUE(WaitFor(
        [&] {
            auto ws = x.WindowsOfPid(hidden.pid());
            return !ws.empty() && x.MapState(ws.front()) == IsUnmapped && !x.FindWindow(hidden.pid());
        },
        10s))
        << hidden.Stderr();
    ASSERT_TRUE(WaitFor([&] { return x.FindWindow(shown.pid()).has_value(); }, 10s)) << shown.Stderr();

    const auto span = 3s;
    const uint64_t h0 = CpuNanoseconds(hidden.pid()), s0 = CpuNanoseconds(shown.pid());
    std::this_thread::sleep_for(span);
    const uint64_t h1 = CpuNanoseconds(hidden.pid()), s1 = CpuNanoseconds(shown.pid());
    const double perMinute = 60.0 / std::chrono::duration<double>(span).count() / 1e6;
    const double hiddenMs = (h1 - h0) * perMinute, shownMs = (s1 - s0) * perMinute;
    std::cout << "CPU per minute: hidden " << hiddenMs << " ms, shown " << shownMs << " ms, ratio "
              << (shownMs > 0 ? hiddenMs / shownMs : 0) << "\n";
    EXPECT_LT(h1 - h0, std::chrono::nanoseconds(span).count() / 10) << "the hidden copy spins";
    EXPECT_TRUE(hidden.Running() && shown.Running());
}

} // namespace
