// The history window of the program talmo as a user works it: History... in the system menu, the
// plot's lines at their heights as the X server shows them, following new measurements, the
// ranges, the alarm's marks, Escape, the window sized larger and kept so.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "history_plot.h"
#include "log_thread.h"
#include "profile_text.h"
#include "talmo_program.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::WaitFor;
using testsupport::XGeometry;
using testsupport::XPixels;

constexpr const char* kTitle = "Talmo History";
constexpr uint64_t kMB = 1048576;

int Xdo(const std::string& args) {
    return std::system(("xdotool " + args + " 2>/dev/null").c_str());
}

// Where the plot's frame is in a picture of the window, and what stands in its columns.
struct Plot {
    int left = -1, right = -1, top = -1, bottom = -1; // the frame's pixels, X's rows downwards

    // The frame: the rows and columns that are mostly of its colour. An alarm of this moment is
    // marked over the right edge's column, which then counts by the mark's colour.
    static std::optional<Plot> Find(const XPixels& p) {
        Plot f;
        for (int y = 0; y < p.height; y++) {
            int n = 0;
            for (int x = 0; x < p.width; x++)
                n += p.at(x, y) == PLOT_FRAME;
            if (n < p.width / 2) continue;
            if (f.top < 0) f.top = y;
            f.bottom = y;
        }
        if (f.top < 0 || f.bottom - f.top < 20) return std::nullopt;
        for (int x = 0; x < p.width; x++) {
            int n = 0;
            for (int y = f.top; y <= f.bottom; y++)
                n += p.at(x, y) == PLOT_FRAME || p.at(x, y) == PLOT_MARK;
            if (n < (f.bottom - f.top) / 2) continue;
            if (f.left < 0) f.left = x;
            f.right = x;
        }
        if (f.left < 0 || f.right - f.left < 20) return std::nullopt;
        return f;
    }
    // The column of a moment `before` the right edge, on a plot reaching back `range`.
    int X(std::chrono::seconds before, std::chrono::seconds range) const {
        return right -
               static_cast<int>(std::lround(double(before.count()) / double(range.count()) * (right - left)));
    }
    // The height above the frame's bottom of the pixels of `rgb` within `half` columns of x (the
    // middle of them), or nullopt when there are none.
    std::optional<double> Height(const XPixels& p, int x, uint32_t rgb, int half = 0) const {
        double sum = 0;
        int n = 0;
        for (int cx = std::max(left, x - half); cx <= std::min(right, x + half); cx++)
            for (int y = top; y <= bottom; y++)
                if (p.at(cx, y) == rgb) sum += bottom - y, n++;
        if (n == 0) return std::nullopt;
        return sum / n;
    }
    // The greatest or least height of `rgb` in the columns from x0 to x1.
    std::optional<int> Extreme(const XPixels& p, int x0, int x1, uint32_t rgb, bool greatest) const {
        std::optional<int> e;
        for (int cx = std::max(left, x0); cx <= std::min(right, x1); cx++)
            for (int y = top; y <= bottom; y++)
                if (p.at(cx, y) == rgb && (!e || (greatest ? bottom - y > *e : bottom - y < *e)))
                    e = bottom - y;
        return e;
    }
    // How many rows of the area's height show `rgb` in column x.
    int Rows(const XPixels& p, int x, uint32_t rgb) const {
        int n = 0;
        for (int y = top; y <= bottom; y++)
            n += p.at(x, y) == rgb;
        return n;
    }
};

// talmo in a folder of its own, with a swap drive fed by a meminfo file the test writes, a
// TALMO.INI with the free-space alarm on at 100 MB and, when asked, a TALMO.LOG of the past.
class TalmoHistory : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "these tests need an X display";
        std::filesystem::create_directories(Host() + "/drive_c/VEM");
        Write(Host() + "/drives", "C: drive_c\nS: swap meminfo\nZ: /\nboot C:\n");
        Write(Host() + "/drive_c/CONFIG.SYS", "SWAPPATH=S:\\\r\nSET DPATH=C:\\VEM\r\n");
        SetSwap(50, 150);
        rec = testsupport::DefaultOptions();
        rec.fMinFreeAlarm = 1;
        rec.ulMinFreeMB = 100;
        rec.ulInterval.Set(200);
        rec.wpFrame = {0, 100, 300, 600, 700, 0, 0, 0, 0};
    }
    std::string Host() const { return dir.path() + "/host"; }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // The swap space in use and free, in MB.
    void SetSwap(uint64_t usedMb, uint64_t freeMb) {
        Write(Host() + "/meminfo.tmp",
              "MemTotal: 16000000 kB\nSwapTotal: " + std::to_string((usedMb + freeMb) * 1024) +
                  " kB\nSwapFree: " + std::to_string(freeMb * 1024) + " kB\n");
        std::filesystem::rename(Host() + "/meminfo.tmp", Host() + "/meminfo");
    }
    // An entry of TALMO.LOG, as the program writes it, `ago` before now.
    void LogEntry(std::chrono::seconds ago, uint64_t usedMb, uint64_t freeMb) {
        const time_t t = time(nullptr) - ago.count();
        struct tm tm {};
        localtime_r(&t, &tm);
        char buf[LOG_ENTRY_SIZE];
        log.append(buf, FormatLogEntry(buf, sizeof buf, &tm, usedMb * kMB, freeMb * kMB));
    }
    // With a TALMO.INI of `rec`, or with the one the last run saved.
    void Start(std::vector<std::string> args, bool fFreshProfile = true) {
        if (fFreshProfile) Write(dir.path() + "/TALMO.INI", testsupport::ProfileText(rec));
        if (!log.empty()) Write(dir.path() + "/TALMO.LOG", log);
        talmo =
            std::make_unique<ChildProcess>(testsupport::kTalmo, testsupport::TalmoOptions(dir.path(), args));
        // The main window, mapped or not: the alarm may hide it at once.
        ASSERT_TRUE(WaitFor(
            [&] {
                for (Window w : x.WindowsOfPid(talmo->pid()))
                    if (x.Name(w) == "Talmo") main = w;
                return main != 0 || !talmo->Running();
            },
            10s));
        ASSERT_NE(main, 0u) << talmo->Stderr();
    }
    bool HasFocus(Window w) {
        Window focus = 0;
        int revert;
        XGetInputFocus(x.dpy(), &focus, &revert);
        return focus == w;
    }
    // History... from the main window's system menu, with its mnemonic.
    std::optional<Window> OpenHistory() {
        EXPECT_TRUE(WaitFor([&] { return x.Viewable(main); }, 10s));
        auto g = x.Geometry(main);
        if (!g) return std::nullopt;
        EXPECT_EQ(Xdo("mousemove " + std::to_string(g->x + 8) + " " + std::to_string(g->y + 8) +
                      " click 1 sleep 0.4 key h"),
                  0)
            << "xdotool is needed";
        std::optional<Window> h;
        WaitFor([&] { return (h = x.FindWindow(talmo->pid(), kTitle)) && HasFocus(*h); }, 10s);
        return h;
    }
    std::vector<Window> HistoryWindows() {
        std::vector<Window> out;
        for (Window w : x.WindowsOfPid(talmo->pid()))
            if (x.Viewable(w) && x.Name(w) == kTitle) out.push_back(w);
        return out;
    }
    // The picture once a plot is in it and two looks alike.
    XPixels Picture(Window w) {
        XRaiseWindow(x.dpy(), w);
        XSync(x.dpy(), False);
        XPixels last, now = x.Pixels(w);
        for (int i = 0; i < 40 && (now != last || !Plot::Find(now)); ++i) {
            std::this_thread::sleep_for(100ms);
            last = std::exchange(now, x.Pixels(w));
        }
        return now;
    }

    testsupport::TempDir dir;
    testsupport::XDisplay x;
    OPTIONSREC rec{};
    std::string log;
    std::unique_ptr<ChildProcess> talmo;
    Window main = 0;
};

// With the log switch, the log's entries are the plot's earlier part: steps at the heights of
// their figures, the threshold's line between them; the plot follows a new measurement; the
// 24 hours show the entry of twelve hours ago; Escape closes the window.
TEST_F(TalmoHistory, ShowsTheLogAndTheMeasurementsAtTheirHeightsAndFollowsThem) {
    LogEntry(12h, 25, 175);
    LogEntry(45min, 50, 150);
    LogEntry(15min, 75, 125);
    Start({"l", "h"});
    std::optional<Window> w = OpenHistory();
    ASSERT_TRUE(w) << talmo->Stderr();
    XPixels p = Picture(*w);
    std::optional<Plot> plot = Plot::Find(p);
    ASSERT_TRUE(plot) << "the plot's frame";

    // Half an hour ago 50 MB in use and 150 MB free, seven minutes ago 75 and 125: heights in
    // the ratios of the figures, the 100 MB threshold between them.
    const int x30 = plot->X(30min, 1h), x7 = plot->X(7min, 1h);
    const std::optional<double> swap30 = plot->Height(p, x30, PLOT_SWAP),
                                free30 = plot->Height(p, x30, PLOT_FREE),
                                swap7 = plot->Height(p, x7, PLOT_SWAP),
                                free7 = plot->Height(p, x7, PLOT_FREE),
                                threshold = plot->Height(p, x30, PLOT_THRESHOLD, 12);
    ASSERT_TRUE(swap30 && free30 && swap7 && free7 && threshold);
    const double mb = *swap30 / 50; // pixels a megabyte
    EXPECT_GT(mb * 200, (plot->bottom - plot->top) / 2.0) << "the figures fill the plot";
    EXPECT_NEAR(*free30, 150 * mb, 2);
    EXPECT_NEAR(*swap7, 75 * mb, 2);
    EXPECT_NEAR(*free7, 125 * mb, 2);
    EXPECT_NEAR(*threshold, 100 * mb, 2);

    // Now 25 MB in use and 175 MB free: the right end of the lines goes there (where nothing
    // had been as low or as high), the rest stays.
    SetSwap(25, 175);
    const int xEnd = plot->right - 4;
    ASSERT_TRUE(WaitFor(
        [&] {
            p = Picture(*w);
            const std::optional<int> swapNow = plot->Extreme(p, xEnd, plot->right, PLOT_SWAP, false);
            return swapNow && std::abs(*swapNow - 25 * mb) <= 2;
        },
        10s))
        << "the newest measurement at the right end";
    EXPECT_NEAR(plot->Extreme(p, xEnd, plot->right, PLOT_FREE, true).value_or(-1), 175 * mb, 2);
    EXPECT_NEAR(plot->Height(p, x30, PLOT_SWAP).value_or(-1), 50 * mb, 2);

    // The last 24 hours: nothing before the first entry, its figures after it.
    ASSERT_EQ(Xdo("key alt+2"), 0);
    ASSERT_TRUE(
        WaitFor([&] { return (p = Picture(*w)), !plot->Height(p, plot->X(18h, 24h), PLOT_SWAP); }, 5s))
        << "eighteen hours ago nothing was logged";
    EXPECT_NEAR(plot->Height(p, plot->X(6h, 24h), PLOT_SWAP).value_or(-1), 25 * mb, 2);
    EXPECT_NEAR(plot->Height(p, plot->X(6h, 24h), PLOT_FREE).value_or(-1), 175 * mb, 2);

    ASSERT_EQ(Xdo("key Escape"), 0);
    EXPECT_TRUE(WaitFor([&] { return HistoryWindows().empty(); }, 5s)) << "Escape closes it";
    EXPECT_TRUE(talmo->Running()) << talmo->Stderr();
}

// Asked for again while it is open, the window comes forward: one window, with the keyboard.
TEST_F(TalmoHistory, ASecondRequestBringsTheOpenWindowForward) {
    Start({"h"});
    std::optional<Window> w = OpenHistory();
    ASSERT_TRUE(w) << talmo->Stderr();
    XPixels p = Picture(*w);
    ASSERT_TRUE(Plot::Find(p)) << "a plot of the measurements so far";
    XSetInputFocus(x.dpy(), main, RevertToParent, CurrentTime);
    XRaiseWindow(x.dpy(), main);
    XSync(x.dpy(), False);
    ASSERT_TRUE(WaitFor([&] { return HasFocus(main); }, 5s));
    std::optional<Window> again = OpenHistory();
    ASSERT_TRUE(again) << "brought forward with the keyboard";
    EXPECT_EQ(*again, *w);
    EXPECT_EQ(HistoryWindows().size(), 1u);
}

// A free-space alarm that brought the window back is marked across the plot where it fired.
TEST_F(TalmoHistory, AnAlarmThatFiredIsMarkedAtItsMoment) {
    rec.fNeverHide = 0; // hidden while the free space is above the threshold
    // The frame is shown and hidden at once: only the server's notices tell that it was.
    std::unique_ptr<Display, int (*)(Display*)> notices(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(notices);
    XSelectInput(notices.get(), DefaultRootWindow(notices.get()), SubstructureNotifyMask);
    XSync(notices.get(), False);
    Start({"h"});
    bool hidden = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            while (!hidden && XPending(notices.get())) {
                XEvent e;
                XNextEvent(notices.get(), &e);
                hidden = e.type == UnmapNotify && e.xunmap.window == main;
            }
            return hidden;
        },
        10s))
        << "hidden above the threshold";
    SetSwap(150, 50);
    ASSERT_TRUE(WaitFor([&] { return x.Viewable(main); }, 10s)) << "back at the threshold";
    std::optional<Window> w = OpenHistory();
    ASSERT_TRUE(w) << talmo->Stderr();
    const XPixels p = Picture(*w);
    std::optional<Plot> plot = Plot::Find(p);
    ASSERT_TRUE(plot);
    int marked = -1;
    for (int cx = plot->right; cx > plot->right - 20 && marked < 0; cx--)
        if (plot->Rows(p, cx, PLOT_MARK) > (plot->bottom - plot->top) / 2) marked = cx;
    EXPECT_GE(marked, 0) << "a mark across the plot at its right end, where the alarm fired";
    EXPECT_LT(plot->Rows(p, plot->X(30min, 1h), PLOT_MARK), 1) << "and nowhere else";
}

// The window may be made larger, never smaller than it opens: the plot's frame grows by what
// the window grew, the range buttons stay above it below the title bar, and it opens again at
// the size it was given; saved, at the next start too.
TEST_F(TalmoHistory, SizedLargerThePlotTakesTheRoomAndTheSizeIsKept) {
    Start({"h"});
    std::optional<Window> w = OpenHistory();
    ASSERT_TRUE(w) << talmo->Stderr();
    const XPixels first = Picture(*w);
    const std::optional<Plot> plot0 = Plot::Find(first);
    const std::optional<XGeometry> g0 = x.Geometry(*w);
    ASSERT_TRUE(plot0 && g0) << "the plot's frame";

    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(x.dpy(), *w, &hints, &supplied));
    ASSERT_TRUE(hints.flags & PMinSize);
    EXPECT_EQ(hints.min_width, g0->width) << "no narrower than it opens";
    EXPECT_EQ(hints.min_height, g0->height) << "no lower than it opens";
    EXPECT_TRUE(!(hints.flags & PMaxSize) || hints.max_width > g0->width) << "and wider than that";

    // A row of the buttons: as many rows above the frame's top as a tenth of its height.
    const auto buttons = [&](const XPixels& p, const Plot& f) {
        std::vector<uint32_t> row;
        const int depth = std::max(4, (plot0->bottom - plot0->top) / 10);
        for (int y = f.top - depth; y < f.top; y++)
            for (int cx = f.left; cx <= plot0->right; cx++)
                row.push_back(p.at(cx, y));
        return row;
    };
    const std::vector<uint32_t> buttons0 = buttons(first, *plot0);
    ASSERT_GT(std::set<uint32_t>(buttons0.begin(), buttons0.end()).size(), 1u) << "the buttons' text";

    // Larger by half across and a third upwards, as far as the screen has room beyond it.
    const int dx = std::min(g0->width / 2, x.ScreenWidth() - g0->x - g0->width);
    const int dy = std::min(g0->height / 3, x.ScreenHeight() - g0->y - g0->height);
    ASSERT_GT(std::min(dx, dy), 10) << "room on the screen at " << g0->x << "," << g0->y << " " << g0->width
                                    << "x" << g0->height;
    const int cx = g0->width + dx, cy = g0->height + dy;
    ASSERT_EQ(Xdo("windowsize " + std::to_string(*w) + " " + std::to_string(cx) + " " + std::to_string(cy)),
              0);
    XPixels p;
    std::optional<Plot> plot;
    ASSERT_TRUE(WaitFor(
        [&] {
            p = Picture(*w);
            plot = Plot::Find(p);
            return p.width == cx && p.height == cy && plot &&
                   plot->right - plot->left == plot0->right - plot0->left + dx;
        },
        10s))
        << "the frame as wide as the window grew";
    EXPECT_EQ(plot->left, plot0->left);
    EXPECT_EQ(plot->top, plot0->top) << "its top where it was, below the buttons";
    EXPECT_EQ(plot->bottom - plot->top, plot0->bottom - plot0->top + dy) << "as high as the window grew";
    EXPECT_EQ(buttons(p, *plot), buttons0) << "the buttons where they were";

    ASSERT_EQ(Xdo("key Escape"), 0);
    ASSERT_TRUE(WaitFor([&] { return HistoryWindows().empty(); }, 5s));
    w = OpenHistory();
    ASSERT_TRUE(w) << talmo->Stderr();
    const std::optional<XGeometry> g = x.Geometry(*w);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, cx) << "opened again at its size";
    EXPECT_EQ(g->height, cy);
    p = Picture(*w);
    plot = Plot::Find(p);
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->right - plot->left, plot0->right - plot0->left + dx);
    EXPECT_EQ(plot->bottom - plot->top, plot0->bottom - plot0->top + dy);

    // Ctrl+S in the main window saves it with the settings.
    const std::string ini = dir.path() + "/TALMO.INI";
    const auto iniText = [&] {
        std::ifstream in(ini, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = iniText();
    XSetInputFocus(x.dpy(), main, RevertToParent, CurrentTime);
    XRaiseWindow(x.dpy(), main);
    XSync(x.dpy(), False);
    ASSERT_TRUE(WaitFor([&] { return HasFocus(main); }, 5s));
    ASSERT_EQ(Xdo("key ctrl+s"), 0);
    ASSERT_TRUE(WaitFor([&] { return iniText() != before; }, 5s)) << "saved";
    talmo.reset();
    main = 0;
    Start({"h"}, false);
    w = OpenHistory();
    ASSERT_TRUE(w) << talmo->Stderr();
    ASSERT_TRUE(WaitFor([&] { return x.Geometry(*w) && x.Geometry(*w)->width == cx; }, 5s));
    EXPECT_EQ(x.Geometry(*w)->height, cy) << "at its size after a restart";
    EXPECT_TRUE(talmo->Running()) << talmo->Stderr();
}

} // namespace
