// The live monitor on a swap drive read from a system tree (tests/swap_trees): the honest
// figures on the screen, "no swap" with a silent alarm that wakes when an area appears, and the
// history's mark of the change.
#include <gtest/gtest.h>

#include <X11/X.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "history_store.h"
#include "host/hdlg_dialog.h"
#include "host/hwin_queue.h"
#include "htesting.h"
#include "log_csv.h"
#include "monitor_session.h"
#include "resource_ids.h"
#include "scoped_env.h"
#include "swap_areas_dlg.h"
#include "warn_levels.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FixtureHost;
using testsupport::MonitorSession;
namespace fs = std::filesystem;

const std::string k_trees = TALMO_SWAP_TREES;

// The swap drive's file of the fixture host becomes the tree of a machine.
void UseTree(FixtureHost& host, const std::string& machine) {
    const std::string tree = host.root() + "/meminfo";
    if (!fs::is_directory(tree)) fs::remove(tree);
    fs::copy(k_trees + "/" + machine, tree,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string Line1(MonitorSession& s) {
    return s.data()->pDisplay->szLine1;
}

// Kilobytes with the session's thousands separator: "2,050,781".
std::string Kb(MonitorSession& s, uint64_t kb) {
    std::string digits = std::to_string(kb), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += s.data()->pOptions->chThousands;
        out += digits[i];
    }
    return out;
}

class SwapTreeMonitor : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "these tests need an X display"; }
    void Start(MonitorSession& s) {
        OPTIONSREC* o = s.data()->pOptions;
        o->ulInterval.Set(100);
        o->usSwapUnit = UNIT_SWAP_KILOBYTES;
        o->usFreeUnit = UNIT_FREE_KILOBYTES;
    }
    testsupport::XDisplay x;
};

// The machines' figures as the window shows them (docs/swap-figures.md).
TEST_F(SwapTreeMonitor, WindowShowsTheHonestFigures) {
    struct Case {
        const char* machine;
        uint64_t used_kb, free_kb;
    } const cases[] = {
        {"zram_ram_low", 2050781, 461424}, // in 4 KiB pages; not the 5,761,719 kB of SwapFree
        {"zram_limit", 3145728, 0},
        {"zram_spill", 2097148 + 204800, 3989500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.machine);
        FixtureHost host("S:\\");
        UseTree(host, k.machine);
        MonitorSession s;
        ASSERT_TRUE(s.started());
        Start(s);
        const std::string want = Kb(s, k.used_kb) + " / " + Kb(s, k.free_kb);
        EXPECT_TRUE(s.Pump([&] { return Line1(s) == want; }, 5s)) << Line1(s) << " wanted " << want;
    }
}

TEST_F(SwapTreeMonitor, NoSwapIsSaidOnceAndTheAlarmWakesWhenAnAreaAppears) {
    FixtureHost host("S:\\");
    UseTree(host, "no_swap");
    testing::internal::CaptureStderr();
    std::string err;
    {
        MonitorSession s;
        ASSERT_TRUE(s.started());
        Start(s);
        OPTIONSREC* o = s.data()->pOptions;
        o->fMinFreeAlarm = 1;
        o->fNeverHide = 0;
        o->ulMinFreeMB = 100;
        x.WatchBells();
        const Window w = hwin_x11_window(s.frame());
        ASSERT_NE(w, 0u);
        EXPECT_TRUE(s.Pump([&] { return Line1(s) == "no swap"; }, 5s)) << Line1(s);
        s.Pump([] { return false; }, 500ms); // cycles without swap ring nothing and hide nothing
        EXPECT_EQ(x.BellNames(), std::vector<std::string>{});
        EXPECT_EQ(x.MapState(w).value_or(-1), IsViewable);
        EXPECT_EQ(s.data()->pDisplay->ulLevel, ULONG(WARNLEVEL_NONE)) << "the normal colour";
        EXPECT_EQ(s.data()->pDisplay->szLine2[0], '\0');

        // An area appears: the alarm watches it again, and above its threshold hides the
        // window (which then paints nothing).
        fs::copy(k_trees + "/disk_only/proc", host.root() + "/meminfo/proc",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        EXPECT_TRUE(s.Pump([&] { return x.MapState(w).value_or(-1) == IsUnmapped; }, 5s));
        {
            std::lock_guard<std::mutex> g(s.data()->pDisplay->lock);
            EXPECT_EQ(s.data()->pDisplay->ulSwapBytes, 1073741824u);
            EXPECT_EQ(s.data()->pDisplay->ulFreeBytes, 7516188672u);
            EXPECT_EQ(s.data()->pDisplay->fNoSwap, 0u);
        }
        int64_t times[8];
        uint32_t kinds[8];
        const uint32_t n = HistoryMarks(s.data()->pHistory, 0, INT64_MAX, times, kinds, 8);
        EXPECT_NE(std::find(kinds, kinds + n, uint32_t(HISTMARK_AREAS)), kinds + n) << "the change marked";
        err = testing::internal::GetCapturedStderr();
    }
    size_t said = 0;
    for (size_t at = err.find("there is no swap area"); at != std::string::npos;
         at = err.find("there is no swap area", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << err;
    EXPECT_NE(err.find("a swap area appeared"), std::string::npos) << err;
}

std::string ItemText(HWIN dlg, uint16_t id) {
    char buf[2048] = "";
    hdlg_query_item_text(dlg, id, buf, sizeof buf);
    return buf;
}

// The dialog from the system menu's command: each area, zram's figures, zswap and the memory
// available, following the measurements while it is open.
TEST_F(SwapTreeMonitor, SwapAreasDialogShowsEachAreaAndFollowsTheMeasurements) {
    FixtureHost host("S:\\");
    UseTree(host, "zram_spill");
    MonitorSession s;
    ASSERT_TRUE(s.started());
    Start(s);
    ASSERT_TRUE(s.Pump(
        [&] {
            std::lock_guard<std::mutex> g(s.data()->pDisplay->lock);
            return s.data()->pDisplay->ulSwapBytes != 0;
        },
        5s));
    hwin_post(s.client(), HM_COMMAND, IDM_SWAPAREAS, 0);
    ASSERT_TRUE(s.Pump([&] { return SwapAreasDialogWindow() != 0; }, 5s));
    const HWIN dlg = SwapAreasDialogWindow();
    char title[64] = "";
    hwin_query_text(dlg, title, sizeof title);
    EXPECT_STREQ(title, "Talmo Swap Areas");
    const std::string spill = "/dev/zram0: zram, 2.0 GB, used 2.0 GB, priority 100\n"
                              "    2.0 GB stored in 696 MB of RAM (2.9:1, lz4)\n"
                              "/swap.img: file, 4.0 GB, used 200 MB, priority -2";
    EXPECT_TRUE(s.Pump([&] { return ItemText(dlg, IDC_SWAPAREAS_LIST) == spill; }, 5s))
        << ItemText(dlg, IDC_SWAPAREAS_LIST);
    EXPECT_EQ(ItemText(dlg, IDC_SWAPAREAS_ZSWAP), "zswap: off");
    EXPECT_EQ(ItemText(dlg, IDC_SWAPAREAS_MEMORY), "Memory available: 1.0 GB");

    UseTree(host, "zswap_on");
    fs::remove_all(host.root() + "/meminfo/sys/block");
    EXPECT_TRUE(s.Pump(
        [&] { return ItemText(dlg, IDC_SWAPAREAS_ZSWAP) == "zswap: 879 MB stored in 293 MB of RAM"; }, 5s))
        << ItemText(dlg, IDC_SWAPAREAS_ZSWAP);
    EXPECT_EQ(ItemText(dlg, IDC_SWAPAREAS_LIST), "/swapfile: file, 4.0 GB, used 1.0 GB, priority -2");
    EXPECT_EQ(ItemText(dlg, IDC_SWAPAREAS_MEMORY), "Memory available: 3.0 GB");

    UseTree(host, "no_swap");
    EXPECT_TRUE(s.Pump([&] { return ItemText(dlg, IDC_SWAPAREAS_LIST) == "No swap area."; }, 5s))
        << ItemText(dlg, IDC_SWAPAREAS_LIST);

    // The command again brings the open dialog forward rather than opening another.
    hwin_post(s.client(), HM_COMMAND, IDM_SWAPAREAS, 0);
    s.Pump([] { return false; }, 200ms);
    EXPECT_EQ(SwapAreasDialogWindow(), dlg);
}

// A swap file on a folder drive has no areas: the dialog says so, and shows nothing of an
// earlier monitor of this process.
TEST_F(SwapTreeMonitor, SwapAreasDialogOfASwapFileOnAFolderDrive) {
    {
        FixtureHost host("S:\\");
        UseTree(host, "disk_only");
        MonitorSession s;
        ASSERT_TRUE(s.started());
        Start(s);
        s.Pump([] { return false; }, 200ms);
    }
    FixtureHost host; // SWAPPATH=D:\, a folder drive
    MonitorSession s;
    ASSERT_TRUE(s.started());
    Start(s);
    s.Pump([] { return false; }, 200ms);
    hwin_post(s.client(), HM_COMMAND, IDM_SWAPAREAS, 0);
    ASSERT_TRUE(s.Pump([&] { return SwapAreasDialogWindow() != 0; }, 5s));
    EXPECT_EQ(ItemText(SwapAreasDialogWindow(), IDC_SWAPAREAS_LIST),
              "No swap areas are known: the swap file watched is not on the swap drive.");
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The log and --csv record the same two figures as the window: zram's bounded by the RAM left,
// and 0 and 0 without swap.
TEST_F(SwapTreeMonitor, LogAndCsvRecordTheSameFigures) {
    FixtureHost host("S:\\");
    UseTree(host, "zram_ram_low");
    testsupport::TempDir cwd, names;
    testsupport::ScopedCwd inCwd{cwd.path()};
    testsupport::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", names.path()};
    ASSERT_TRUE(inCwd.ok());
    const std::string log = cwd.path() + "/TALMO.LOG";
    const std::string ram_low = " Swapper: 2099999744 bytes, Free: 472498176 bytes\r\n";
    const std::string none = " Swapper: 0 bytes, Free: 0 bytes\r\n";
    {
        MonitorSession s(SWITCHES{1, 0, 0});
        ASSERT_TRUE(s.started());
        Start(s);
        EXPECT_TRUE(s.Pump([&] { return ReadAll(log).find(ram_low) != std::string::npos; }, 5s))
            << ReadAll(log);
        UseTree(host, "no_swap");
        EXPECT_TRUE(s.Pump([&] { return ReadAll(log).find(none) != std::string::npos; }, 5s)) << ReadAll(log);
    }
    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PrintLogCsv(log.c_str(), out, stderr), 0);
    std::rewind(out);
    std::string csv;
    for (int c; (c = std::fgetc(out)) != EOF;)
        csv += static_cast<char>(c);
    std::fclose(out);
    EXPECT_NE(csv.find(",2099999744,472498176"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",0,0"), std::string::npos) << csv;
}

} // namespace
