// The program talmo as the screen shows it: hidden and shown by the free-space alarm, minimized
// and hidden by the user, with and without a window manager, and what a hidden copy costs.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <dirent.h>

#include <algorithm>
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

bool HasKeyboard(XDisplay& x, Window w) {
    Window focus = 0;
    int revert;
    XGetInputFocus(x.dpy(), &focus, &revert);
    return focus == w;
}

// The settings notebook, opened with a right click on the numbers; 0 unless it came and has
// the keyboard.
Window OpenNotebook(XDisplay& x, ChildProcess& p, const std::string& display, Window main) {
    auto g = x.Geometry(main);
    if (!g || Xdo(display, "mousemove --window " + std::to_string(main) + " 30 " +
                               std::to_string(g->height - 20) + " click 3") != 0)
        return 0;
    Window nb = 0;
    WaitFor(
        [&] {
            auto w = x.FindWindow(p.pid(), "TALMO Settings");
            return w && HasKeyboard(x, nb = *w);
        },
        10s);
    return nb && HasKeyboard(x, nb) ? nb : 0;
}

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

// The child of the root that holds the window: itself, or the decoration a manager put it in.
Window TopLevelOf(XDisplay& x, Window w) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(x.dpy(), w, &root, &parent, &children, &n)) return 0;
        if (children) XFree(children);
        if (parent == root || parent == 0) return w;
        w = parent;
    }
}

// Whether `upper` is stacked above `lower`.
bool StackedAbove(XDisplay& x, Window upper, Window lower) {
    const Window a = TopLevelOf(x, upper), b = TopLevelOf(x, lower);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(x.dpy(), DefaultRootWindow(x.dpy()), &root, &parent, &children, &n)) return false;
    int ia = -1, ib = -1;
    for (unsigned i = 0; i < n; i++) { // from the bottom up
        if (children[i] == a) ia = static_cast<int>(i);
        if (children[i] == b) ib = static_cast<int>(i);
    }
    if (children) XFree(children);
    return ia >= 0 && ib >= 0 && ia > ib;
}

// The alarm brings the window back while the user types in the notebook: the keys go on into
// the notebook, which stays above the window.
TEST_P(OnAServer, TheAlarmShowsTheWindowWithoutTakingTheKeyboardOrCoveringTheNotebook) {
    host.SetFreeMb(50);
    host.WriteProfile(AlarmProfile());
    ChildProcess p(kTalmo, host.Opts(server.display()));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w);
    const Window nb = OpenNotebook(x, p, server.display(), *w);
    ASSERT_NE(nb, 0u) << p.Stderr();
    // The Misc page's interval field, the last of its controls, reached back from its first over
    // the row of tabs; its text is selected so that typing replaces it.
    ASSERT_EQ(Xdo(server.display(), "key --delay 60 ctrl+Next ctrl+Next shift+Tab shift+Tab"), 0);
    ASSERT_EQ(Xdo(server.display(), "type --delay 40 12"), 0);
    host.SetFreeMb(200);
    ASSERT_TRUE(WaitFor([&] { return !x.Viewable(*w); }, 5s)) << "the alarm hides the window";
    host.SetFreeMb(60);
    ASSERT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "the alarm brings it back";
    std::this_thread::sleep_for(300ms); // what a manager would do on the map is done
    EXPECT_TRUE(HasKeyboard(x, nb)) << "the notebook keeps the keyboard";
    EXPECT_TRUE(StackedAbove(x, nb, *w)) << "the window came back over the notebook";
    ASSERT_EQ(Xdo(server.display(), "type --delay 40 34"), 0);
    ASSERT_EQ(Xdo(server.display(), "key --delay 60 Tab shift+Tab ctrl+c"), 0); // taken, selected, copied
    std::string typed;
    EXPECT_TRUE(WaitFor([&] { return (typed = x.Clipboard()) == "1234"; }, 5s)) << typed;
    EXPECT_TRUE(p.Running()) << p.Stderr();
}

// Closed, the notebook gives the keyboard back to the window it belongs to, by Escape or by the
// manager's close button: Ctrl+S right after reaches the main window, which asks where to save.
TEST_P(OnAServer, TheClosedNotebookGivesTheKeyboardBackToTheMainWindow) {
    ChildProcess p(kTalmo, host.Opts(server.display())); // no TALMO.INI yet
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w);
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the manager's close request");
        const Window nb = OpenNotebook(x, p, server.display(), *w);
        ASSERT_NE(nb, 0u) << p.Stderr();
        if (escape)
            ASSERT_EQ(Xdo(server.display(), "key Escape"), 0);
        else
            x.SendDeleteRequest(nb);
        ASSERT_TRUE(WaitFor([&] { return !x.FindWindow(p.pid(), "TALMO Settings"); }, 5s));
        EXPECT_TRUE(WaitFor([&] { return HasKeyboard(x, *w); }, 5s)) << "the main window has the keyboard";
    }
    ASSERT_EQ(Xdo(server.display(), "key ctrl+s"), 0);
    EXPECT_TRUE(WaitFor([&] { return x.FindWindow(p.pid(), "Where to put TALMO.INI?").has_value(); }, 5s))
        << "Ctrl+S reached the main window";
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
            EXPECT_EQ(Xdo(server.display(), "key h"), 0);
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

bool Listed(XDisplay& x, Window w) {
    const std::vector<Window> all = x.ClientList();
    return std::find(all.begin(), all.end(), w) != all.end();
}

bool InTheTaskBar(XDisplay& x, Window w) {
    const std::vector<std::string> state = x.NetWmState(w);
    return Listed(x, w) && std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR") == state.end();
}

// Hidden by the alarm, the window stays the manager's while "Show on tasklist" is on: in its
// client list and in the task bar, where the user can find it; the notebook the user works in
// stays on the screen. With the entry off, hiding takes it out of the manager's hands.
TEST(TalmoUnderAManager, HiddenByTheAlarmTheWindowKeepsItsTaskBarEntry) {
    struct Case {
        ULONG fTaskList;
        bool listed; // while hidden
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.fTaskList ? "entry on" : "entry off");
        Screen screen(true);
        ASSERT_FALSE(screen.server.display().empty()) << screen.server.error();
        XDisplay& x = screen.x;
        OPTIONSREC rec = AlarmProfile();
        rec.fTaskList = c.fTaskList;
        screen.host.SetFreeMb(50);
        screen.host.WriteProfile(rec);
        ChildProcess p(kTalmo, screen.host.Opts(screen.server.display()));
        auto w = WaitForWindow(x, p);
        ASSERT_TRUE(w) << p.Stderr();
        Painted(x, *w);
        const Window nb = OpenNotebook(x, p, screen.server.display(), *w);
        ASSERT_NE(nb, 0u) << p.Stderr();
        screen.host.SetFreeMb(200);
        ASSERT_TRUE(WaitFor([&] { return !x.Viewable(*w); }, 5s)) << "the alarm hides the window";
        std::this_thread::sleep_for(300ms); // the manager has done with it
        EXPECT_FALSE(x.Viewable(*w));
        EXPECT_EQ(Listed(x, *w), c.listed);
        EXPECT_EQ(InTheTaskBar(x, *w), c.listed);
        EXPECT_TRUE(x.Viewable(nb)) << "the notebook stays";
        screen.host.SetFreeMb(60);
        EXPECT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "the alarm brings it back";
        EXPECT_EQ(InTheTaskBar(x, *w), c.fTaskList != 0);
        EXPECT_TRUE(x.Viewable(nb));
        EXPECT_TRUE(p.Running()) << p.Stderr();
    }
}

// Minimized with "Show on tasklist" off, the window is listed for task bars until it is restored,
// so that the user can bring it back; restored, it leaves them again. By the minimize button or
// by the manager's own minimizing.
TEST(TalmoUnderAManager, MinimizedWithoutAnEntryTheWindowIsListedUntilRestored) {
    struct Case {
        const char* what;
        bool button; // the minimize button, else the manager's own minimizing
    };
    for (const Case& c : {Case{"minimize button", true}, Case{"the manager's minimize", false}}) {
        SCOPED_TRACE(c.what);
        Screen screen(true);
        ASSERT_FALSE(screen.server.display().empty()) << screen.server.error();
        XDisplay& x = screen.x;
        const std::string& display = screen.server.display();
        OPTIONSREC rec = AlarmProfile();
        rec.fMinFreeAlarm = 0;
        rec.fTaskList = 0;
        screen.host.WriteProfile(rec);
        ChildProcess p(kTalmo, screen.host.Opts(display));
        auto w = WaitForWindow(x, p);
        ASSERT_TRUE(w) << p.Stderr();
        const XPixels shot = Painted(x, *w);
        ASSERT_TRUE(WaitFor([&] { return Listed(x, *w) && !InTheTaskBar(x, *w); }, 5s)) << "no entry";
        if (c.button) {
            const int top = testsupport::TitleBarTop(shot), rows = testsupport::TitleBarRows(shot);
            ASSERT_GT(rows, 0);
            ASSERT_EQ(ClickAt(display, *w, shot.width - top - rows / 2, top + rows / 2), 0)
                << "xdotool is needed";
        } else {
            ASSERT_EQ(Xdo(display, "windowminimize " + std::to_string(*w)), 0);
        }
        ASSERT_TRUE(WaitFor([&] { return x.WmState(*w) == IconicState; }, 5s));
        EXPECT_TRUE(WaitFor([&] { return InTheTaskBar(x, *w); }, 5s)) << "listed while minimized";
        ASSERT_EQ(Xdo(display, "windowactivate " + std::to_string(*w)), 0);
        ASSERT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "restored";
        EXPECT_TRUE(WaitFor([&] { return !InTheTaskBar(x, *w); }, 5s)) << "off the task bar again";
        EXPECT_TRUE(p.Running()) << p.Stderr();
    }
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
