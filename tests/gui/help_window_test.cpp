// Online help in the program: F1 and Help buttons open the one help window with the panel that
// the help tables give, what it shows, Escape, and the window kept for the next request.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>
#include <future>

#include "host/hdlg.h"
#include "host_dialog_fixture.h"
#include "monitor_session.h"
#include "resource_ids.h"
#include "resources.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FixtureHost;
using testsupport::MonitorSession;

constexpr const char* kHelpTitle = "Help for Talmo";
constexpr SWITCHES kWithHelp = {0, 0, 1};

std::string WmName(Display* dpy, Window w) {
    char* name = nullptr;
    std::string out;
    if (XFetchName(dpy, w, &name) && name) out = name;
    if (name) XFree(name);
    return out;
}

class OnlineHelp : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "these tests need an X display"; }

    // Runs xdotool commands one after the other from another thread while the program's loop
    // runs, until `done` holds; false when it did not within the patience.
    bool Drive(MonitorSession& s, const std::vector<std::string>& cmds, const std::function<bool()>& done) {
        auto user = std::async(std::launch::async, [cmds] {
            for (const std::string& c : cmds)
                (void)!std::system(("xdotool " + c + " 2>/dev/null").c_str()); // what it did is looked at
        });
        bool ok = s.Pump([&] { return user.wait_for(0s) == std::future_status::ready && done(); }, 10s);
        user.wait();
        return ok;
    }
    std::vector<Window> HelpWindows() {
        std::vector<Window> out;
        for (Window w : x.WindowsOfPid(getpid())) {
            auto g = x.Geometry(w);
            if (g && g->mapped && x.Name(w) == kHelpTitle) out.push_back(w);
        }
        return out;
    }
    bool HelpShown() { return HelpWindows().size() == 1; }
    // The help window's text, as it shows it.
    std::string Shown(MonitorSession& s) {
        char buf[16384] = "";
        hhelp_probe_text(s.data()->hwndHelp, buf, sizeof buf);
        return buf;
    }
    // The main frame's X window, once it is shown.
    Window MainWindow(MonitorSession& s) {
        Window w = 0;
        s.Pump([&] { return (w = hwin_x11_window(s.frame())) && x.Viewable(w); }, 10s);
        return w;
    }
    static std::string Focus(Window w) { return "windowfocus --sync " + std::to_string(w); }

    FixtureHost host;
    testsupport::XDisplay x;
};

TEST_F(OnlineHelp, F1OnTheMainWindowShowsItsGeneralHelpUntilEscape) {
    MonitorSession s(kWithHelp);
    ASSERT_TRUE(s.started());
    // Help is set up once the window has been painted.
    ASSERT_TRUE(s.Pump([&] { return s.data()->hwndHelp != nullptr; }, 10s))
        << "TALMO.HLP lies beside the test program";
    const Window main = MainWindow(s);
    ASSERT_NE(main, 0u);

    ASSERT_TRUE(Drive(s, {Focus(main), "key F1"}, [&] { return HelpShown(); }));
    const Window help = HelpWindows().front();
    EXPECT_EQ(WmName(x.dpy(), help), kHelpTitle);
    const std::string text = Shown(s);
    EXPECT_EQ(text.rfind("Talmo\n", 0), 0u) << text; // panel 51's title heads it
    EXPECT_NE(text.find("Talmo watches the swap file"), std::string::npos) << text;

    // The user moves it, closes it with Escape, and gets it back where it was with F1.
    ASSERT_TRUE(Drive(s, {"windowmove " + std::to_string(help) + " 30 40"},
                      [&] { return x.Geometry(help) && x.Geometry(help)->x == 30; }));
    ASSERT_TRUE(Drive(s, {"key Escape"}, [&] { return HelpWindows().empty(); })) << "Escape closes it";
    Window focus = 0;
    int revert;
    EXPECT_TRUE(s.Pump([&] { return XGetInputFocus(x.dpy(), &focus, &revert), focus == main; }, 5s))
        << "the main window has the keyboard again";

    ASSERT_TRUE(Drive(s, {Focus(main), "key F1"}, [&] { return HelpShown(); }));
    ASSERT_EQ(HelpWindows().size(), 1u) << "one help window, used again";
    auto g = x.Geometry(HelpWindows().front());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, 30);
    EXPECT_EQ(g->y, 40);
    EXPECT_NE(Shown(s).find("Talmo watches the swap file"), std::string::npos);
}

TEST_F(OnlineHelp, LinksContentsAndBackByKeyboard) {
    MonitorSession s(kWithHelp);
    ASSERT_TRUE(s.started());
    const Window main = MainWindow(s);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(Drive(s, {Focus(main), "key F1"}, [&] { return HelpShown(); }));
    auto title = [&] { return Shown(s).substr(0, Shown(s).find('\n')); };
    ASSERT_EQ(title(), "Talmo");
    const std::string help = std::to_string(HelpWindows().front());
    struct Step {
        const char* keys;
        const char* title; // shown afterwards
    };
    const Step steps[] = {
        {"Tab Return", "Update frequency"},     // the text has the keyboard; Tab marks its first link
        {"BackSpace", "Talmo"},                 // back where it came from
        {"shift+Tab Down", "Using the window"}, // the contents list, one panel on
        {"alt+Left", "Talmo"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.keys);
        EXPECT_TRUE(Drive(s, {"windowfocus --sync " + help, std::string("key ") + st.keys}, [&] {
            return title() == st.title;
        })) << title();
    }
}

// Dialogs of the test's own with the ids of the program's windows and controls, owned as the
// program owns them: each request finds the panel its window and control stand for.
constexpr uint32_t kShown = HW_WS_VISIBLE;
const HwDialogItem kSwapItems[] = {
    {HW_CTL_CHECKBOX, IDC_SWAP_SHOW, "Show swapper size", 8, 40, 120, 12, kShown | HW_WS_TABSTOP},
    {HW_CTL_CHECKBOX, IDC_SWAP_SHOWMAX, "Show max. swapper size", 8, 26, 120, 12, kShown},
    {HW_CTL_PUSHBUTTON, IDC_SWAP_HELP, "Help", 8, 6, 40, 14, kShown | HW_BS_HELP | HW_BS_NOPOINTERFOCUS},
};
const HwDialogItem kOkItems[] = {
    {HW_CTL_PUSHBUTTON, DID_OK, "OK", 8, 8, 40, 14, kShown | HW_WS_TABSTOP | HW_BS_DEFAULT},
};
const HwDialogItem kDriveItems[] = {
    {HW_CTL_CHECKBOX, IDC_DRIVE_A, "A", 8, 30, 30, 12, kShown | HW_WS_TABSTOP},
    {HW_CTL_PUSHBUTTON, IDC_DRIVES_HELP, "~Help", 8, 6, 40, 14,
     kShown | HW_WS_TABSTOP | HW_BS_HELP | HW_BS_NOPOINTERFOCUS},
};
constexpr uint32_t kFramed = HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU | HW_DS_VISIBLE;
const HwDialogTemplate kSwap = {IDD_SWAPPAGE, "Swapper test", 20, 20, 150, 60, kFramed, 3, kSwapItems};
const HwDialogTemplate kAbout = {IDD_ABOUT, "About test", 20, 20, 150, 40, kFramed, 1, kOkItems};
const HwDialogTemplate kMisc = {IDD_MISCPAGE, "Misc test", 10, 10, 150, 40, kFramed, 1, kOkItems};
const HwDialogTemplate kDrives = {IDD_DRIVES, "Drives test", 40, 40, 150, 50, kFramed, 2, kDriveItems};
const HwDialogTemplate* const kLayouts[] = {&kSwap, &kAbout, &kMisc, &kDrives};

TEST_F(OnlineHelp, DialogsAndControlsGetTheirPanels) {
    MonitorSession s(kWithHelp);
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(s.Pump([&] { return s.data()->hwndHelp != nullptr; }, 10s));
    HwResources res = TalmoResources;
    res.dialogs = kLayouts;
    res.dialog_count = std::size(kLayouts);
    hwin_set_program_resources(&res);
    const HWIN misc = hdlg_load(HWIN_DESKTOP, s.client(), nullptr, 0, IDD_MISCPAGE, nullptr);

    struct Case {
        const char* what;
        uint16_t dialog;
        HWIN owner;
        uint16_t focus;    // the control with the keyboard
        uint16_t clicked;  // the Help button clicked instead of F1, or 0
        const char* title; // of the panel shown
    };
    const Case cases[] = {
        {"F1 on a check box", IDD_SWAPPAGE, s.client(), IDC_SWAP_SHOW, 0, "Show swapper size"},
        {"the Help button", IDD_SWAPPAGE, s.client(), IDC_SWAP_SHOWMAX, IDC_SWAP_HELP, "Swapper page"},
        {"a dialog without an entry", IDD_ABOUT, s.client(), DID_OK, 0, "Talmo"},
        {"owned by a page", IDD_DRIVES, misc, IDC_DRIVE_A, 0, "Misc page"},
        {"its Help button", IDD_DRIVES, misc, IDC_DRIVE_A, IDC_DRIVES_HELP, "Misc page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWIN dlg = hdlg_load(HWIN_DESKTOP, c.owner, nullptr, 0, c.dialog, nullptr);
        ASSERT_NE(dlg, 0u);
        hwin_set_focus(hdlg_item(dlg, c.focus));
        Window w = 0;
        ASSERT_TRUE(s.Pump([&] { return (w = hwin_x11_window(dlg)) && x.Viewable(w); }, 10s));
        std::string act = "key F1";
        if (c.clicked) {
            const dlgtest::Point p = dlgtest::PointIn(hdlg_item(dlg, c.clicked));
            act = "mousemove --window " + std::to_string(w) + " " + std::to_string(p.x) + " " +
                  std::to_string(p.y) + " click 1";
        }
        ASSERT_TRUE(Drive(s, {Focus(w), act}, [&] { return HelpShown(); }));
        EXPECT_EQ(Shown(s).substr(0, std::strlen(c.title) + 1), std::string(c.title) + "\n") << Shown(s);
        // Closing the help window gives the keyboard back to the control that had it: a Help
        // button takes no focus from the pointer.
        ASSERT_TRUE(Drive(s, {"key Escape"}, [&] { return HelpWindows().empty(); }));
        EXPECT_TRUE(s.Pump([&] { return hwin_id(hwin_query_focus()) == c.focus; }, 5s))
            << "focus on " << hwin_id(hwin_query_focus());
        hwin_destroy(dlg);
    }
    hwin_destroy(misc);
    hwin_set_program_resources(&TalmoResources);
}

} // namespace
