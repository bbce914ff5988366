// The program talmo and the keyboard: the window that the free-space alarm brings back leaves it
// with the notebook, and a closed notebook gives it back, with and without a window manager.
#include <thread>

#include "talmo_screen.h"

namespace {

using namespace talmoscreen;
using testsupport::ClickAt;
using testsupport::kTalmo;
using testsupport::Painted;
using testsupport::WaitForWindow;
using testsupport::XPixels;

class TalmoKeyboard : public OnAServer {};
INSTANTIATE_TEST_SUITE_P(Manager, TalmoKeyboard, kManagers, ManagerName);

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
TEST_P(TalmoKeyboard, TheAlarmShowsTheWindowWithoutTakingTheKeyboardOrCoveringTheNotebook) {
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
TEST_P(TalmoKeyboard, TheClosedNotebookGivesTheKeyboardBackToTheMainWindow) {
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

} // namespace
