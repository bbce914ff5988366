// The program talmo in the task bar: hidden by the free-space alarm or minimized, with and
// without its task-list entry, under a window manager.
#include <thread>

#include "talmo_screen.h"

namespace {

using namespace talmoscreen;
using testsupport::ClickAt;
using testsupport::kTalmo;
using testsupport::Painted;
using testsupport::WaitForWindow;
using testsupport::XPixels;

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
        TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
        TalmoScreen screen(true);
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
        TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
        TalmoScreen screen(true);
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

} // namespace
