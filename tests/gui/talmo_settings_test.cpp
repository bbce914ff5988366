// The settings notebook of the real program, driven with the mouse and the keyboard as a user
// does, and observed on the X server and in the TALMO.INI it saves.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

#include "talmo_settings_fixture.h"

namespace {

using namespace settingsprogram;

TEST_F(TalmoSettings, TheRightButtonOpensOneNotebookAndEscapeClosesIt) {
    Start();
    Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u) << talmo->Stderr();
    RightClick(); // a second request brings the open one forward
    EXPECT_TRUE(WaitFor([&] { return HasFocus(nb); }, 5s));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Notebooks(), std::vector<Window>{nb});
    Keys("Escape");
    EXPECT_TRUE(WaitFor([&] { return Notebooks().empty(); }, 5s));
    EXPECT_TRUE(talmo->Running());
}

TEST_F(TalmoSettings, KilobytesOnTheSwapperPageChangesTheDisplayAtOnce) {
    rec.ulInterval.Set(600000); // no measurement repaints the window while the test looks
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    const std::string before = Pixels(main);
    ASSERT_FALSE(before.empty());
    Keys("Tab Down"); // from "Show swapper size" to the unit buttons, Bytes to Kilobytes
    EXPECT_TRUE(WaitFor([&] { return Pixels(main) != before; }, 5s)) << "the numbers are shown again in kB";
}

TEST_F(TalmoSettings, HideFrameControlsStripsTheMainWindowAndUncheckingRestoresIt) {
    Start();
    auto start = x.Geometry(main);
    ASSERT_TRUE(start);
    const int bottom = start->y + start->height;
    ASSERT_NE(OpenNotebook(), 0u);
    Keys("ctrl+Next ctrl+Next Tab space"); // the Misc page, "Hide frame controls"
    EXPECT_TRUE(WaitFor(
        [&] {
            auto g = x.Geometry(main);
            return g && g->height < start->height && g->y + g->height == bottom;
        },
        5s))
        << "a bare frame, its lower edge in place";
    Keys("space");
    EXPECT_TRUE(WaitFor(
        [&] {
            auto g = x.Geometry(main);
            return g && g->height == start->height && g->y + g->height == bottom;
        },
        5s));
}

// A double click on the numbers changes the frame while the notebook is open: "Hide frame
// controls" follows, so that the next press of the box changes the frame again.
TEST_F(TalmoSettings, HideFrameControlsFollowsADoubleClickWhileTheNotebookIsOpen) {
    Start();
    auto start = x.Geometry(main);
    ASSERT_TRUE(start);
    const Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u);
    Keys("ctrl+Next ctrl+Next Tab"); // the Misc page, "Hide frame controls"
    auto press = [&] { ASSERT_EQ(Xdo("windowfocus --sync " + std::to_string(nb) + " key space"), 0); };
    auto double_click = [&] {
        auto g = x.Geometry(main);
        ASSERT_TRUE(g);
        ASSERT_EQ(Xdo("mousemove " + std::to_string(g->x + g->width / 2) + " " +
                      std::to_string(g->y + g->height - 10) + " click --repeat 2 --delay 80 1"),
                  0);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool bare;
    };
    const Step steps[] = {
        {"the box hides the controls", press, true},
        {"a double click restores them", double_click, false},
        {"the box hides them again", press, true},
        {"a double click restores them", double_click, false},
        {"a double click removes them", double_click, true},
        {"the box restores them", press, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_TRUE(WaitFor(
            [&] {
                auto g = x.Geometry(main);
                return g && (g->height < start->height) == s.bare &&
                       g->y + g->height == start->y + start->height;
            },
            5s));
    }
}

TEST_F(TalmoSettings, TheGrowthAlarmBoxMakesTheNextGrowthRing) {
    rec.ulInterval.Set(200);
    Start();
    const Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u);
    x.WatchBells();
    SetSwapFree(490000); // 10,240,000 bytes more in use, with the alarm off
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(x.BellNames(), std::vector<std::string>{}) << "the alarm is off";
    Keys("ctrl+Next ctrl+Next Tab Tab"); // the Misc page, "When swapper.dat grows by 1Mb"
    const std::string unticked = Pixels(nb);
    Keys("space");
    // The page sets the alarm before the box is drawn ticked.
    ASSERT_TRUE(WaitFor([&] { return Pixels(nb) != unticked; }, 5s)) << "the box is ticked";
    SetSwapFree(480000);
    std::vector<std::string> bells;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (const std::string& b : x.BellNames())
                bells.push_back(b);
            return !bells.empty();
        },
        5s));
    EXPECT_EQ(bells, std::vector<std::string>{"note"});
}

TEST_F(TalmoSettings, ATypedIntervalIsTakenOnTabAndTheSavePageWritesTheRecord) {
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    // The Misc page: past Show all drives, Hide frame controls, the growth alarm, Warnings...
    // and the task list to the interval, whose text Tab selects so that typing replaces it.
    Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab Tab 7 0 0 0 Tab");
    std::optional<OPTIONSREC> saved =
        SaveFromTheSavePage([](const OPTIONSREC& r) { return r.ulInterval.Get() != 2500; });
    ASSERT_TRUE(saved) << talmo->Stderr();
    EXPECT_EQ(saved->ulInterval.Get(), 7000u);
    EXPECT_EQ(saved->fShowSwap, 1u);
    EXPECT_EQ(saved->wpFrame.x, 560);
}

TEST_F(TalmoSettings, TheDriveSelectionAddsTheDrivesLine) {
    rec.ulInterval.Set(300); // the measurement thread builds the drives line at its next cycle
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    Keys("ctrl+Next ctrl+Next space"); // "Show all drives" opens the selection
    std::optional<Window> drives;
    ASSERT_TRUE(WaitFor(
        [&] { return (drives = x.FindWindow(talmo->pid(), "Select Drives")) && HasFocus(*drives); }, 5s));
    const std::string before = Pixels(main);
    Keys("space Return"); // C:, the first drive there is, then OK
    EXPECT_TRUE(WaitFor([&] { return !x.FindWindow(talmo->pid(), "Select Drives"); }, 5s));
    EXPECT_TRUE(WaitFor([&] { return Pixels(main) != before; }, 5s)) << "a third line";
    std::optional<OPTIONSREC> saved =
        SaveFromTheSavePage([](const OPTIONSREC& r) { return r.flDrives.Get() != 0; });
    ASSERT_TRUE(saved) << talmo->Stderr();
    EXPECT_EQ(saved->flDrives.Get(), 1u << 2);
}

TEST_F(TalmoSettings, TheFirstSaveFromTheSavePageAsksWhereAndWritesThere) {
    Start(false);
    ASSERT_NE(OpenNotebook(), 0u);
    Keys("ctrl+Next ctrl+Next ctrl+Next ctrl+Next space");
    std::optional<Window> ask;
    ASSERT_TRUE(WaitFor(
        [&] { return (ask = x.FindWindow(talmo->pid(), "Where to put TALMO.INI?")) && HasFocus(*ask); }, 5s));
    Keys("Return"); // the proposed C:\VEM
    std::optional<OPTIONSREC> saved;
    EXPECT_TRUE(WaitFor([&] { return (saved = Saved(Host() + "/drive_c/VEM/TALMO.INI")).has_value(); }, 5s))
        << talmo->Stderr();
}

// The Save page says what its Save came to: a text of one kind when nothing was saved, of
// another when the file was written.
TEST_F(TalmoSettings, TheSavePageSaysWhetherAndWhereItSaved) {
    Start(false);
    const Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u);
    Keys("ctrl+Next ctrl+Next ctrl+Next ctrl+Next"); // the Save page, its Save button
    auto page = [&] {
        testsupport::XPixels last, now = x.VisiblePixels(nb);
        for (int i = 0; i < 20 && !(now == last); ++i) {
            std::this_thread::sleep_for(60ms);
            last = std::exchange(now, x.VisiblePixels(nb));
        }
        return now;
    };
    const testsupport::XPixels before = page();
    struct Step {
        const char* what;
        const char* keys; // in "Where to put TALMO.INI?"
        bool written;
    };
    const Step steps[] = {{"cancelled", "Escape", false}, {"written to C:\\VEM", "Return", true}};
    std::vector<testsupport::XPixels> seen = {before};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Keys("space");
        ASSERT_TRUE(Focused("Where to put TALMO.INI?")) << talmo->Stderr();
        Keys(s.keys);
        ASSERT_TRUE(Gone("Where to put TALMO.INI?"));
        ASSERT_TRUE(WaitFor([&] { return HasFocus(nb); }, 5s));
        EXPECT_EQ(std::filesystem::exists(Host() + "/drive_c/VEM/TALMO.INI"), s.written);
        const testsupport::XPixels now = page();
        for (const testsupport::XPixels& earlier : seen)
            EXPECT_FALSE(now == earlier) << "the page says something new";
        seen.push_back(now);
    }
}

// Where the window stands among the screen's windows, bottom first: its own place, or that of
// the frame a window manager put it in.
int StackPlace(Display* d, Window w) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    for (;;) {
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return -1;
        if (children) XFree(children);
        if (parent == root) break;
        w = parent;
    }
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return -1;
    int place = -1;
    for (unsigned i = 0; i < n; ++i)
        if (children[i] == w) place = static_cast<int>(i);
    if (children) XFree(children);
    return place;
}

// A save from the notebook that fails (another process keeps the folder of TALMO.INI locked)
// shows its message over the notebook; once it is closed, the notebook has the keyboard again
// and still stands above the main window, which the message box's ownership does not raise.
TEST_F(TalmoSettings, AFailedSaveGivesTheKeyboardBackToTheNotebookAndLeavesTheMainWindowBelow) {
    Start();
    const int holder = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u) << talmo->Stderr();
    ASSERT_GT(StackPlace(x.dpy(), nb), StackPlace(x.dpy(), main));
    Keys("ctrl+Next ctrl+Next ctrl+Next ctrl+Next space");
    EXPECT_TRUE(Focused("Settings not saved")) << talmo->Stderr();
    Keys("Return");
    EXPECT_TRUE(Gone("Settings not saved"));
    EXPECT_TRUE(WaitFor([&] { return HasFocus(nb); }, 5s)) << "the notebook has the keyboard";
    std::this_thread::sleep_for(300ms); // a raise that came late would show now
    EXPECT_TRUE(HasFocus(nb));
    EXPECT_GT(StackPlace(x.dpy(), nb), StackPlace(x.dpy(), main)) << "the main window stays below";
    close(holder);
}

TEST_F(TalmoSettings, ProgramInformationFromTheSystemMenuShowsTheAboutBoxAndEnterClosesIt) {
    Start();
    auto g = x.Geometry(main);
    ASSERT_TRUE(g);
    // The system menu's button stands at the left of the title bar.
    ASSERT_EQ(Xdo("mousemove " + std::to_string(g->x + 8) + " " + std::to_string(g->y + 8) +
                  " click 1 sleep 0.4 key p"),
              0);
    std::optional<Window> about;
    ASSERT_TRUE(
        WaitFor([&] { return (about = x.FindWindow(talmo->pid(), "TALMO")) && HasFocus(*about); }, 5s))
        << talmo->Stderr();
    Keys("Return");
    EXPECT_TRUE(WaitFor([&] { return !x.FindWindow(talmo->pid(), "TALMO"); }, 5s));
    EXPECT_TRUE(talmo->Running());
}

TEST_F(TalmoSettings, TheFontPageChoosesTheWindowsFontByKeyboardAndCancelKeepsIt) {
    rec.ulInterval.Set(600000); // only the font repaints the window while the test looks
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    const std::string before = Pixels(main);
    ASSERT_FALSE(before.empty());
    Keys("ctrl+Next ctrl+Next ctrl+Next Return"); // the Font page's default button, "Font..."
    ASSERT_TRUE(Focused("Select a font")) << talmo->Stderr();
    Type("DejaVu Serif");
    Keys("Escape");
    EXPECT_TRUE(Gone("Select a font"));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Pixels(main), before) << "Cancel changes nothing";

    Keys("Return");
    ASSERT_TRUE(Focused("Select a font")) << talmo->Stderr();
    Type("DejaVu Serif"); // the family; its plain face is taken; then the size
    Keys("Tab Tab");
    Type("20");
    Keys("Return");
    EXPECT_TRUE(Gone("Select a font"));
    EXPECT_TRUE(WaitFor([&] { return Pixels(main) != before; }, 5s)) << "the numbers in the new font";
    std::optional<OPTIONSREC> saved =
        SaveFromTheSavePage([](const OPTIONSREC& r) { return std::string(r.szFont) != "10.DejaVu Sans"; });
    ASSERT_TRUE(saved) << talmo->Stderr();
    EXPECT_STREQ(saved->szFont, "20.DejaVu Serif") << "whole points, a full stop, the face name";
}

// The notebook and the dialogs it opens keep out of the home folder: the toolkit's own settings
// file (~/.fltk) is neither read nor written.
TEST_F(TalmoSettings, TheNotebookAndItsDialogsWriteNothingIntoTheHomeFolder) {
    const std::string home = dir.path() + "/home";
    std::filesystem::create_directories(home);
    Start(true, false, home);
    const Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u) << talmo->Stderr();
    Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab"); // through the Misc page's controls
    Keys("ctrl+Next Return");                    // Select a font
    ASSERT_TRUE(Focused("Select a font")) << talmo->Stderr();
    Keys("Tab Tab Escape");
    ASSERT_TRUE(Gone("Select a font"));
    Keys("Escape");
    ASSERT_TRUE(WaitFor([&] { return Notebooks().empty(); }, 5s));
    EXPECT_FALSE(std::filesystem::exists(home + "/.fltk"));
}

TEST_F(TalmoSettings, F1OnAPageControlShowsThatControlsHelp) {
    struct Case {
        const char* keys;  // from the notebook as it opens, with the Swapper page's first control
        const char* panel; // the first line of the help shown
    };
    const Case cases[] = {
        {"", "Show swapper size"},
        {"Tab", "Swap size in bytes"}, // the checked unit button
        {"ctrl+Next ctrl+Next Tab", "Hide frame controls"},
        {"ctrl+Next", "Font page"},           // Font..., the page's one button
        {"ctrl+Next", "Saving the settings"}, // Save
    };
    Start(true, true);
    const Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u) << talmo->Stderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        if (*c.keys) Keys(c.keys);
        Keys("F1");
        std::optional<Window> help = Focused("Help for Talmo");
        ASSERT_TRUE(help) << talmo->Stderr();
        Keys("ctrl+c");
        std::string text;
        WaitFor([&] { return !(text = x.Clipboard()).empty(); }, 5s);
        EXPECT_EQ(text.rfind(std::string(c.panel) + "\n", 0), 0u) << text;
        Keys("Escape");
        EXPECT_TRUE(Gone("Help for Talmo"));
        ASSERT_TRUE(WaitFor([&] { return HasFocus(nb); }, 5s)) << "the keyboard back in the notebook";
    }
}

// Ctrl+S saves from every page of the notebook, as from the main window: each time, TALMO.INI
// (rewritten by the test with another interval in between) holds the program's settings again.
TEST_F(TalmoSettings, CtrlSSavesFromEveryPageOfTheNotebook) {
    Start();
    const Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u) << talmo->Stderr();
    OPTIONSREC other = rec;
    other.ulInterval.Set(rec.ulInterval.Get() + 1234);
    for (const char* page : {"Swapper", "Free", "Misc", "Font", "Save"}) {
        SCOPED_TRACE(page);
        Write(Ini(), testsupport::ProfileText(other));
        ASSERT_EQ(Saved(Ini())->ulInterval.Get(), other.ulInterval.Get());
        Keys("ctrl+s");
        std::optional<OPTIONSREC> r;
        EXPECT_TRUE(
            WaitFor([&] { return (r = Saved(Ini())) && r->ulInterval.Get() == rec.ulInterval.Get(); }, 5s))
            << talmo->Stderr();
        EXPECT_TRUE(HasFocus(nb)) << "the notebook keeps the keyboard";
        Keys("ctrl+Next");
    }
}

} // namespace
