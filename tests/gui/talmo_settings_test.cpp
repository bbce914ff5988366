// The settings notebook of the real program, driven with the mouse and the keyboard as a user
// does, and observed on the X server and in the TALMO.INI it saves.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "child_process.h"
#include "host/hprofile.h"
#include "profile_text.h"
#include "talmo_program.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::TempDir;
using testsupport::WaitFor;

using testsupport::kTalmo;

int Xdo(const std::string& args) {
    return std::system(("xdotool " + args + " 2>/dev/null").c_str());
}

// talmo in a folder of its own: a host environment whose swap drive S: is fed by a meminfo file
// the test writes, and a TALMO.INI that puts the window top right, clear of the notebook.
class TalmoSettings : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "these tests need an X display";
        namespace fs = std::filesystem;
        fs::create_directories(Host() + "/drive_c/VEM");
        // Z: holds the current directory, where talmo looks for TALMO.INI first.
        Write(Host() + "/drives", "C: drive_c\nS: swap meminfo\nZ: /\nboot C:\n");
        Write(Host() + "/drive_c/CONFIG.SYS", "SWAPPATH=S:\\\r\nSET DPATH=C:\\VEM\r\n");
        SetSwapFree(500000);
        rec = testsupport::DefaultOptions();
        rec.wpFrame.x = 560;
        rec.wpFrame.y = 560;
        rec.wpFrame.cx = 400;
        rec.wpFrame.cy = 150;
    }
    std::string Host() const { return dir.path() + "/host"; }
    std::string Ini() const { return dir.path() + "/TALMO.INI"; }
    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // The swap space in use is the total, 1,000,000 kB, less what is free.
    void SetSwapFree(uint64_t kb) {
        Write(Host() + "/meminfo.tmp",
              "MemTotal: 16000000 kB\nSwapTotal: 1000000 kB\nSwapFree: " + std::to_string(kb) + " kB\n");
        std::filesystem::rename(Host() + "/meminfo.tmp", Host() + "/meminfo");
    }

    // Starts talmo with `rec` as its TALMO.INI (or none) and waits for its window; without help
    // (the h switch) unless asked for, and then with the library beside the program.
    void Start(bool profile = true, bool help = false) {
        if (profile) Write(Ini(), testsupport::ProfileText(rec));
        talmo = std::make_unique<ChildProcess>(
            kTalmo, testsupport::TalmoOptions(dir.path(), help ? std::vector<std::string>{}
                                                               : std::vector<std::string>{"h"}));
        std::optional<Window> w;
        ASSERT_TRUE(
            WaitFor([&] { return (w = x.FindWindow(talmo->pid())).has_value() || !talmo->Running(); }, 10s));
        ASSERT_TRUE(w) << talmo->Stderr();
        main = *w;
        ASSERT_TRUE(WaitFor([&] { return x.Viewable(main); }, 5s));
    }
    // Mouse button 2 of the notebook's window system (the right button) on the numbers.
    void RightClick() {
        auto g = x.Geometry(main);
        ASSERT_TRUE(g);
        ASSERT_EQ(Xdo("mousemove " + std::to_string(g->x + 30) + " " + std::to_string(g->y + g->height - 20) +
                      " click 3"),
                  0)
            << "xdotool is needed";
    }
    std::vector<Window> Notebooks() {
        std::vector<Window> out;
        for (Window w : x.WindowsOfPid(talmo->pid()))
            if (x.Viewable(w) && x.Name(w) == "TALMO Settings") out.push_back(w);
        return out;
    }
    bool HasFocus(Window w) {
        Window focus = 0;
        int revert;
        XGetInputFocus(x.dpy(), &focus, &revert);
        return focus == w;
    }
    // Opens the notebook with a right click and waits until it has the keyboard.
    Window OpenNotebook() {
        RightClick();
        Window nb = 0;
        EXPECT_TRUE(WaitFor([&] { return Notebooks().size() == 1 && HasFocus(nb = Notebooks()[0]); }, 10s));
        return nb;
    }
    void Keys(const std::string& keys) { ASSERT_EQ(Xdo("key --delay 60 " + keys), 0); }
    void Type(const std::string& text) { ASSERT_EQ(Xdo("type --delay 40 '" + text + "'"), 0); }
    // Waits until the program shows a window of this title and it has the keyboard.
    std::optional<Window> Focused(const std::string& title) {
        std::optional<Window> w;
        if (!WaitFor([&] { return (w = x.FindWindow(talmo->pid(), title)) && HasFocus(*w); }, 5s))
            return std::nullopt;
        return w;
    }
    bool Gone(const std::string& title) {
        return WaitFor([&] { return !x.FindWindow(talmo->pid(), title); }, 5s);
    }
    // What the window shows, pixel for pixel: raised above the notebook, which may cover it on
    // a small screen, and once its repaint is done (two looks alike).
    std::string Pixels(Window w) {
        XRaiseWindow(x.dpy(), w);
        XSync(x.dpy(), False);
        std::string last, now = Grab(w);
        for (int i = 0; i < 20 && now != last; ++i) {
            std::this_thread::sleep_for(50ms);
            last = std::exchange(now, Grab(w));
        }
        return now;
    }
    // The part of the window on the screen: the notebook may be larger than a small screen.
    std::string Grab(Window w) {
        auto g = x.Geometry(w);
        if (!g) return "";
        const int left = std::max(0, -g->x), top = std::max(0, -g->y);
        const int width = std::min(g->width, x.ScreenWidth() - g->x) - left;
        const int height = std::min(g->height, x.ScreenHeight() - g->y) - top;
        if (width <= 0 || height <= 0) return "";
        XImage* image = XGetImage(x.dpy(), w, left, top, width, height, AllPlanes, ZPixmap);
        if (!image) return "";
        std::string bytes(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return bytes;
    }
    // The record as TALMO.INI holds it.
    std::optional<OPTIONSREC> Saved(const std::string& path) {
        char why[256] = "";
        HPROFILE prof = hprof_open(path.c_str(), why, sizeof why);
        if (!prof) return std::nullopt;
        OPTIONSREC out{};
        size_t found = 0;
        hprof_read(prof, "TALMO", "OPTIONS", &out, sizeof out, &found);
        hprof_close(prof);
        if (found != sizeof out) return std::nullopt;
        return out;
    }
    // Saves with the Save page's button, from anywhere in the notebook, and waits until
    // TALMO.INI holds a record for which `saved` is true.
    std::optional<OPTIONSREC> SaveFromTheSavePage(const std::function<bool(const OPTIONSREC&)>& saved) {
        Keys("ctrl+Next ctrl+Next ctrl+Next ctrl+Next space");
        std::optional<OPTIONSREC> r;
        WaitFor([&] { return (r = Saved(Ini())) && saved(*r); }, 5s);
        return r;
    }

    TempDir dir;
    testsupport::XDisplay x;
    OPTIONSREC rec{};
    std::unique_ptr<ChildProcess> talmo;
    Window main = 0;
};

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
    // The Misc page: past Show all drives, Hide frame controls, the growth alarm and the task
    // list to the interval, whose text Tab selects so that typing replaces it.
    Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab 7 0 0 0 Tab");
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

TEST_F(TalmoSettings, F1OnAPageControlShowsThatControlsHelp) {
    struct Case {
        const char* keys;  // from the notebook as it opens, with the Swapper page's first control
        const char* panel; // the first line of the help shown
    };
    const Case cases[] = {
        {"", "Show swapper size"},
        {"Tab", "Swap size in bytes"}, // the checked unit button
        {"ctrl+Next ctrl+Next Tab", "Hide frame controls"},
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

} // namespace
