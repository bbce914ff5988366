// The swap activity in the history window as a user sees it: no band while nothing is swapped,
// a band of its colours inside the plot once pages are swapped out.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "child_process.h"
#include "default_options.h"
#include "history_plot.h"
#include "profile_text.h"
#include "talmo_program.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::TempDir;
using testsupport::WaitFor;
using testsupport::XPixels;
namespace fs = std::filesystem;

const std::string k_trees = TALMO_SWAP_TREES;

int Xdo(const std::string& args) {
    return std::system(("xdotool " + args + " 2>/dev/null").c_str());
}

// The disk_only machine with the counts of pages swapped and the swap in use the test gives.
void WriteTree(const std::string& tree, uint64_t pagesIn, uint64_t pagesOut, uint64_t usedKb) {
    std::ofstream(tree + "/proc/vmstat.tmp") << "nr_free_pages 203086\npgpgin 1234\npgpgout 5678\npswpin "
                                             << pagesIn << "\npswpout " << pagesOut << "\noom_kill 0\n";
    fs::rename(tree + "/proc/vmstat.tmp", tree + "/proc/vmstat");
    std::ofstream(tree + "/proc/swaps.tmp") << "Filename\tType\tSize\tUsed\tPriority\n"
                                            << "/dev/nvme0n1p3 partition 8388604 " << usedKb << " -2\n";
    fs::rename(tree + "/proc/swaps.tmp", tree + "/proc/swaps");
}

// The frame's rows and columns: those mostly of its colour (the activity band's top line is one
// more row between them).
struct Frame {
    int left = -1, right = -1, top = -1, bottom = -1;
};
std::optional<Frame> FindFrame(const XPixels& p) {
    Frame f;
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
            n += p.at(x, y) == PLOT_FRAME;
        if (n < (f.bottom - f.top) / 2) continue;
        if (f.left < 0) f.left = x;
        f.right = x;
    }
    if (f.left < 0 || f.right - f.left < 20) return std::nullopt;
    return f;
}

int CountInside(const XPixels& p, const Frame& f, uint32_t rgb) {
    int n = 0;
    for (int y = f.top + 1; y < f.bottom; y++)
        for (int x = f.left + 1; x < f.right; x++)
            n += p.at(x, y) == rgb;
    return n;
}

TEST(HistorySwapActivity, ABandInsideThePlotOnlyWhilePagesAreSwapped) {
    testsupport::XDisplay x;
    ASSERT_TRUE(x.ok()) << "this test needs an X display";
    TempDir dir;
    const std::string host = dir.path() + "/host", tree = host + "/tree";
    fs::create_directories(host + "/drive_c/VEM");
    std::ofstream(host + "/drives") << "C: drive_c\nS: swap tree\nboot C:\n";
    std::ofstream(host + "/drive_c/CONFIG.SYS") << "SWAPPATH=S:\\\r\n";
    fs::copy(k_trees + "/disk_only", tree, fs::copy_options::recursive);
    uint64_t pagesOut = 3400, usedKb = 1048576;
    WriteTree(tree, 1200, pagesOut, usedKb);
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.ulInterval.Set(200);
    rec.wpFrame = {0, 100, 300, 600, 700, 0, 0, 0, 0};
    std::ofstream(dir.path() + "/TALMO.INI", std::ios::binary) << testsupport::ProfileText(rec);
    ChildProcess talmo(testsupport::kTalmo, testsupport::TalmoOptions(dir.path()));
    ASSERT_TRUE(testsupport::WaitForWindow(x, talmo)) << talmo.Stderr();
    Window main = 0;
    for (Window w : x.WindowsOfPid(talmo.pid()))
        if (x.Name(w) == "Talmo") main = w;
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(WaitFor([&] { return x.Viewable(main); }, 10s));
    const auto g = x.Geometry(main);
    ASSERT_TRUE(g);
    ASSERT_EQ(Xdo("mousemove " + std::to_string(g->x + 8) + " " + std::to_string(g->y + 8) +
                  " click 1 sleep 0.4 key h"),
              0)
        << "xdotool is needed";
    std::optional<Window> w;
    ASSERT_TRUE(WaitFor([&] { return (w = x.FindWindow(talmo.pid(), "Talmo History")).has_value(); }, 10s))
        << talmo.Stderr();

    // Measured for a while with the counts standing still: the plot as ever, no band.
    XPixels p;
    std::optional<Frame> f;
    auto look = [&] {
        XRaiseWindow(x.dpy(), *w);
        XSync(x.dpy(), False);
        p = x.Pixels(*w);
        return (f = FindFrame(p)).has_value();
    };
    ASSERT_TRUE(WaitFor(look, 10s)) << "the plot's frame";
    WaitFor([] { return false; }, 600ms);
    ASSERT_TRUE(look());
    EXPECT_EQ(CountInside(p, *f, PLOT_SWAP_OUT), 0) << "no activity, no band";
    EXPECT_EQ(CountInside(p, *f, PLOT_SWAP_IN), 0);

    // Pages swapped out, the swap in use growing with them: the band comes, in its colour.
    int out = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            pagesOut += 500, usedKb += 2000;
            WriteTree(tree, 1200, pagesOut, usedKb);
            std::this_thread::sleep_for(200ms);
            return look() && (out = CountInside(p, *f, PLOT_SWAP_OUT)) > 0;
        },
        15s))
        << "the band of pages swapped out " << talmo.Stderr();
    EXPECT_EQ(CountInside(p, *f, PLOT_SWAP_IN), 0) << "nothing swapped in";
    EXPECT_TRUE(talmo.Running()) << talmo.Stderr();
}

} // namespace
