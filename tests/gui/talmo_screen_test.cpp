// The program talmo as the screen shows it: hidden and shown by the free-space alarm, minimized
// and hidden by the user, with and without a window manager, and what a hidden copy costs.
#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "talmo_screen.h"

namespace {

using namespace talmoscreen;
using testsupport::ClickAt;
using testsupport::kTalmo;
using testsupport::Painted;
using testsupport::WaitForWindow;
using testsupport::XPixels;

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

INSTANTIATE_TEST_SUITE_P(Manager, OnAServer, kManagers, ManagerName);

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
    std::this_thread::sleep_for(300ms); // cycles above the threshold keep it away, and quiet
    EXPECT_TRUE(OffTheScreen(x, p, *w));
    EXPECT_EQ(x.BellNames(), std::vector<std::string>{});

    host.SetFreeMb(60);
    EXPECT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "the same window, mapped again";
    const XPixels after = Painted(x, *w);
    EXPECT_FALSE(after.rgb.empty());
    EXPECT_NE(after, before) << "the picture of before it went";
    std::vector<XDisplay::Bell> bells;
    WaitFor(
        [&] {
            for (auto& b : x.Bells())
                bells.push_back(b);
            return bells.size() >= 3;
        },
        5s);
    std::this_thread::sleep_for(300ms);
    for (auto& b : x.Bells())
        bells.push_back(b);
    std::vector<std::string> names;
    for (size_t i = 0; i < bells.size(); i++) {
        names.push_back(bells[i].name);
        // Apart, as a person hears three.
        if (i > 0) {
            EXPECT_GE(bells[i].time - bells[i - 1].time, 100u) << "bells " << i - 1 << " and " << i;
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"warning", "warning", "warning"}));
    EXPECT_TRUE(p.Running()) << p.Stderr();
}

// The user switches the hiding off in the notebook while the alarm hides the window: it comes
// back at once, without the warnings, and stays once the notebook is closed.
TEST_P(OnAServer, SwitchingTheHidingOffBringsTheHiddenWindowBack) {
    struct Case {
        const char* what;
        const char* keys; // on the Misc page, from "Show all drives"
    };
    const Case cases[] = {{"When min. space reached unchecked", "Tab Tab Down space"},
                          {"Never hide checked", "Tab Tab Down Down space"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.SetFreeMb(50);
        host.WriteProfile(AlarmProfile());
        ChildProcess p(kTalmo, host.Opts(server.display()));
        auto w = WaitForWindow(x, p);
        ASSERT_TRUE(w) << p.Stderr();
        Painted(x, *w);
        const Window nb = OpenNotebook(x, p, server.display(), *w);
        ASSERT_NE(nb, 0u) << p.Stderr();
        host.SetFreeMb(200);
        ASSERT_TRUE(WaitFor([&] { return !x.Viewable(*w); }, 5s)) << "the alarm hides the window";
        x.WatchBells();
        ASSERT_EQ(Xdo(server.display(), std::string("key --delay 60 ctrl+Next ctrl+Next ") + c.keys), 0);
        EXPECT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "back as the hiding goes off";
        x.SendDeleteRequest(nb);
        EXPECT_TRUE(WaitFor([&] { return !x.FindWindow(p.pid(), "TALMO Settings"); }, 5s));
        std::this_thread::sleep_for(300ms); // cycles above the threshold
        EXPECT_TRUE(x.Viewable(*w)) << "and it stays";
        EXPECT_EQ(x.BellNames(), std::vector<std::string>{});
        EXPECT_TRUE(p.Running()) << p.Stderr();
    }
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
    TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
    TalmoScreen screen(true);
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

// A frame the alarm hid, activated in the task bar as a user does (_NET_ACTIVE_WINDOW), stays
// on the screen while the space stays plentiful, so that the settings can be reached; once the
// alarm's state changes (the free space at the threshold, then plentiful again) the alarm
// hides it as before.
TEST(TalmoUnderAManager, AFrameBroughtBackFromTheTaskBarStaysUntilTheAlarmsStateChanges) {
    TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
    TalmoScreen screen(true);
    ASSERT_FALSE(screen.server.display().empty()) << screen.server.error();
    XDisplay& x = screen.x;
    ProgramHost& host = screen.host;
    const std::string display = screen.server.display();
    host.SetFreeMb(50);
    host.WriteProfile(AlarmProfile());
    ChildProcess p(kTalmo, host.Opts(display));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w);
    host.SetFreeMb(200);
    ASSERT_TRUE(WaitFor([&] { return !x.Viewable(*w) && x.WmState(*w) == IconicState; }, 5s))
        << "hidden by the alarm, in the task bar";

    ASSERT_EQ(Xdo(display, "windowactivate " + std::to_string(*w)), 0);
    ASSERT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "the manager maps it";
    std::this_thread::sleep_for(600ms); // six cycles of 100 ms, plentiful all along
    EXPECT_TRUE(x.Viewable(*w)) << "the user's window stays";
    EXPECT_TRUE(OpenNotebook(x, p, display, *w)) << "the settings can be reached";

    host.SetFreeMb(60);
    std::this_thread::sleep_for(400ms); // at the threshold: shown, as it is
    EXPECT_TRUE(x.Viewable(*w));
    host.SetFreeMb(200);
    EXPECT_TRUE(WaitFor([&] { return !x.Viewable(*w); }, 5s)) << "plentiful again: the alarm hides it";
    EXPECT_TRUE(p.Running()) << p.Stderr();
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
