// The program's modal dialogs hold the window they belong to: while "Where to put TALMO.INI?"
// or the about box is open, the main window and the notebook take neither clicks nor keys, and
// the desktop is told that the dialog is modal and whose it is; closed, the window works again.
#include <X11/Xatom.h>

#include <thread>

#include "talmo_screen.h"

namespace {

using namespace talmoscreen;
using testsupport::kTalmo;
using testsupport::Painted;
using testsupport::WaitForWindow;

const char kWhere[] = "Where to put TALMO.INI?";

class TalmoModal : public OnAServer {
  protected:
    int Xdo(const std::string& args) { return testsupport::Xdo(server.display(), args); }
    // The program's shown windows of this title.
    int Shown(ChildProcess& p, const std::string& title) {
        int n = 0;
        for (Window w : x.WindowsOfPid(p.pid()))
            if (x.Viewable(w) && x.Name(w) == title) ++n;
        return n;
    }
    void RightClickOn(Window main) {
        auto g = x.Geometry(main);
        ASSERT_TRUE(g);
        ASSERT_EQ(Xdo("mousemove --window " + std::to_string(main) + " 30 " + std::to_string(g->height - 20) +
                      " click 3"),
                  0);
    }
    // What the user does to a window that waits: a right click on the numbers, then Ctrl+S and
    // Space with the keyboard forced onto it (a manager may refuse it the focus).
    void Try(Window main, Window other = 0) {
        RightClickOn(main);
        for (Window w : {main, other})
            if (w) Xdo("windowfocus " + std::to_string(w) + " key --delay 40 ctrl+s space");
        std::this_thread::sleep_for(500ms); // the program's answer would be on the screen by now
    }
    // The dialog is modal for the main window: _NET_WM_STATE_MODAL, transient for it.
    void ExpectModalFor(Window dialog, Window main) {
        const std::vector<std::string> state = x.NetWmState(dialog);
        EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MODAL"), state.end());
        Window owner = 0;
        EXPECT_TRUE(XGetTransientForHint(x.dpy(), dialog, &owner));
        EXPECT_EQ(owner, main);
    }
};
INSTANTIATE_TEST_SUITE_P(Manager, TalmoModal, kManagers, ManagerName);

// Ctrl+S with no TALMO.INI asks where to put it; meanwhile the main window opens no notebook
// and starts no second save; cancelled, the dialog gives the window back.
TEST_P(TalmoModal, WhereToPutTheFileHoldsTheMainWindow) {
    ChildProcess p(kTalmo, host.Opts(server.display()));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w);
    ASSERT_EQ(Xdo("windowfocus --sync " + std::to_string(*w) + " key ctrl+s"), 0);
    std::optional<Window> ask;
    ASSERT_TRUE(WaitFor([&] { return (ask = x.FindWindow(p.pid(), kWhere)).has_value(); }, 5s)) << p.Stderr();
    ExpectModalFor(*ask, *w);
    Try(*w);
    EXPECT_FALSE(x.FindWindow(p.pid(), "TALMO Settings")) << "no notebook opened";
    EXPECT_EQ(Shown(p, kWhere), 1) << "no second dialog";
    ASSERT_EQ(Xdo("windowfocus --sync " + std::to_string(*ask) + " key Escape"), 0);
    ASSERT_TRUE(WaitFor([&] { return !x.FindWindow(p.pid(), kWhere); }, 5s));
    EXPECT_NE(OpenNotebook(x, p, server.display(), *w), 0u) << "the window takes clicks again";
    EXPECT_TRUE(p.Running()) << p.Stderr();
}

// The Save page's Save asks where; the notebook, which belongs to the main window too, waits
// with it: its Save (Space on the focused button) opens no second copy of the dialog.
TEST_P(TalmoModal, WhereToPutTheFileHoldsTheNotebookItWasAskedFrom) {
    ChildProcess p(kTalmo, host.Opts(server.display()));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w);
    const Window nb = OpenNotebook(x, p, server.display(), *w);
    ASSERT_NE(nb, 0u) << p.Stderr();
    ASSERT_EQ(Xdo("key --delay 60 ctrl+Next ctrl+Next ctrl+Next ctrl+Next space"), 0);
    std::optional<Window> ask;
    ASSERT_TRUE(WaitFor([&] { return (ask = x.FindWindow(p.pid(), kWhere)).has_value(); }, 5s)) << p.Stderr();
    Try(*w, nb);
    EXPECT_EQ(Shown(p, kWhere), 1) << "no second dialog";
    EXPECT_EQ(Shown(p, "TALMO Settings"), 1);
    ASSERT_EQ(Xdo("windowfocus --sync " + std::to_string(*ask) + " key Escape"), 0);
    ASSERT_TRUE(WaitFor([&] { return !x.FindWindow(p.pid(), kWhere); }, 5s));
    ASSERT_TRUE(WaitFor([&] { return HasKeyboard(x, nb); }, 5s)) << "the notebook has the keyboard back";
    ASSERT_EQ(Xdo("key space"), 0);
    EXPECT_TRUE(WaitFor([&] { return x.FindWindow(p.pid(), kWhere).has_value(); }, 5s))
        << "the notebook's Save works again";
    EXPECT_TRUE(p.Running()) << p.Stderr();
}

// The about box (Program Information in the system menu) holds the main window the same way.
TEST_P(TalmoModal, TheAboutBoxHoldsTheMainWindow) {
    host.WriteProfile(testsupport::DefaultOptions());
    ChildProcess p(kTalmo, host.Opts(server.display()));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w);
    // The system menu's button stands at the left of the title bar.
    ASSERT_EQ(Xdo("mousemove --window " + std::to_string(*w) + " 8 8 click 1 sleep 0.4 key p"), 0);
    std::optional<Window> about;
    ASSERT_TRUE(WaitFor([&] { return (about = x.FindWindow(p.pid(), "TALMO")).has_value(); }, 5s))
        << p.Stderr();
    ExpectModalFor(*about, *w);
    Try(*w);
    EXPECT_FALSE(x.FindWindow(p.pid(), "TALMO Settings")) << "no notebook opened";
    EXPECT_EQ(Shown(p, "TALMO"), 1);
    ASSERT_EQ(Xdo("windowfocus --sync " + std::to_string(*about) + " key Return"), 0);
    ASSERT_TRUE(WaitFor([&] { return !x.FindWindow(p.pid(), "TALMO"); }, 5s));
    EXPECT_NE(OpenNotebook(x, p, server.display(), *w), 0u) << "the window takes clicks again";
    EXPECT_TRUE(p.Running()) << p.Stderr();
}

} // namespace
