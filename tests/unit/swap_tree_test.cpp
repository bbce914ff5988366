// The swap drive's system tree: its parsers, the honest figures of each machine in
// tests/swap_trees, and the reading of files that are damaged, outsized, FIFOs or gone.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "fs_internal.h"
#include "host/hswap.h"
#include "host_sys_fixture.h"
#include "swap_tree.h"

using namespace hswap_detail;
namespace fs = std::filesystem;

namespace {

// Follows swap figures from text files to results: the parsers take single files, read_tree
// gathers a folder into a TreeReading, and compute_figures turns that into an HsSwapState. Later
// tests reach the same figures through a mapped drive and its watch. The stored trees under
// k_trees are only read; a test that changes files works on its own copy. A TreeReading can also
// be filled by hand, which tests the arithmetic without files.
const std::string k_trees = TALMO_SWAP_TREES;

// The state comes back even when compute_figures refuses the reading, so a caller that must tell
// the two apart passes counted.
HsSwapState figures_of_tree(const std::string& root, bool* counted = nullptr) {
    TreeReading r;
    read_tree(root, r);
    HsSwapState s;
    const bool ok = compute_figures(r, s);
    if (counted) *counted = ok;
    return s;
}

// Replaces the whole content of a file that exists and makes the folders above it when they are
// missing.
void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace

// ---- Parsers ----

TEST(SwapTreeParse, ProcSwapsAreasFromTheRightAndBadLinesCounted) {
    ProcSwaps s;
    // The last four fields are type, size, used and priority, and what stands before them is the
    // name. That is how "/with blank" keeps its space.
    ASSERT_TRUE(parse_proc_swaps("Filename\tType\tSize\tUsed\tPriority\n"
                                 "/dev/zram0   partition  8388604  524288  100\n"
                                 "/mnt/my\\040swap file  1024  0  -2\n"
                                 "/with blank   file  10  4  -3\n"
                                 "/dev/sdb2 partition lots none -1\n"
                                 "/x file 10 11 0\n"
                                 "/y disk 10 1 0\n"
                                 "\n",
                                 s));
    ASSERT_EQ(s.areas.size(), 3u);
    EXPECT_EQ(s.areas[0].name, "/dev/zram0");
    EXPECT_EQ(s.areas[0].type, unsigned(HSWAP_PARTITION));
    EXPECT_EQ(s.areas[0].size_kb, 8388604u);
    EXPECT_EQ(s.areas[0].used_kb, 524288u);
    EXPECT_EQ(s.areas[0].priority, 100);
    // The octal escape for a blank stays in the name as the file has it; the parser does not
    // decode it.
    EXPECT_EQ(s.areas[1].name, "/mnt/my\\040swap");
    EXPECT_EQ(s.areas[1].priority, -2);
    EXPECT_EQ(s.areas[2].name, "/with blank");
    EXPECT_EQ(s.bad, 3u) << "non-numbers, used beyond size, an unknown type";
    EXPECT_EQ(s.first_bad, 5u);
    EXPECT_FALSE(parse_proc_swaps("", s));
    EXPECT_FALSE(parse_proc_swaps("/dev/sda2 partition 10 1 -2\n", s)) << "no header: not /proc/swaps";
    // A header alone, even without a line end, is a valid answer of no areas, unlike the empty
    // text above. The three areas of the first parse must be gone from s.
    EXPECT_TRUE(parse_proc_swaps("Filename Type Size Used Priority", s));
    EXPECT_TRUE(s.areas.empty());
}

TEST(SwapTreeParse, NumbersAttributesAndStats) {
    struct Case {
        const char* text;
        bool ok;
        // The first, third and fourth numbers of the line: "1 2 3 4 5" gives 1, 3 and 4. Fewer
        // than five numbers, a negative one or one beyond 64 bits refuses the line.
        uint64_t orig, mem_used, limit;
    } const mm[] = {
        {"48721920 17874188 18206720 0 18206720 0 0 0 0\n", true, 48721920, 18206720, 0},
        {"  1 2 3 4 5\n", true, 1, 3, 4},
        {"1 2 3 4\n", false, 0, 0, 0},
        {"1 2 -3 4 5\n", false, 0, 0, 0},
        {"99999999999999999999999 2 3 4 5\n", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& k : mm) {
        MmStat m;
        EXPECT_EQ(parse_mm_stat(k.text, m), k.ok) << k.text;
        // Checked after a refusal too: the fields must still be zero, not half filled from the
        // numbers before the bad one.
        EXPECT_EQ(m.orig, k.orig);
        EXPECT_EQ(m.mem_used, k.mem_used);
        EXPECT_EQ(m.mem_limit, k.limit);
    }
    VmStat v;
    EXPECT_TRUE(parse_vmstat("nr_free 1\npswpin 12\npswpout 34\npswpin 99\n", v));
    // The first of two pswpin lines counts, 12 and not 99.
    EXPECT_EQ(v.pswpin, 12u);
    EXPECT_EQ(v.pswpout, 34u);
    // The whole name must match, so pswpoutx does not stand in for pswpout, and both counts are
    // needed.
    EXPECT_FALSE(parse_vmstat("pswpin 12\npswpoutx 3\n", v));
    EXPECT_FALSE(parse_vmstat("pswpin many\npswpout 3\n", v));
    uint64_t n = 0;
    EXPECT_TRUE(parse_number("8589934592\n", n));
    // This is 2 to the 33rd, which a 32-bit value would lose.
    EXPECT_EQ(n, 8589934592u);
    // One number and its line end are all the text may hold; a second number refuses it on the
    // same line or the next.
    EXPECT_FALSE(parse_number("85 89\n", n));
    EXPECT_FALSE(parse_number("12\n13\n", n));
    std::string alg;
    EXPECT_TRUE(parse_algorithm("lzo lzo-rle [lz4] zstd\n", alg));
    EXPECT_EQ(alg, "lz4");
    // A single name needs no brackets. Among several, the brackets alone tell which is in use, so
    // without a closed pair there is no answer.
    EXPECT_TRUE(parse_algorithm("zstd\n", alg));
    EXPECT_FALSE(parse_algorithm("lzo zstd\n", alg));
    EXPECT_FALSE(parse_algorithm("[lz4\n", alg));
    bool on = false;
    EXPECT_TRUE(parse_enabled("Y\n", on) && on);
    EXPECT_TRUE(parse_enabled("N\n", on) && !on);
    EXPECT_FALSE(parse_enabled("maybe\n", on));
    EXPECT_EQ(zram_index("/dev/zram12"), 12);
    EXPECT_EQ(zram_index("/dev/zram"), -1);
    EXPECT_EQ(zram_index("/dev/zram0p1"), -1);
    EXPECT_EQ(zram_index("/dev/zram06"), -1) << "not zram6";
    EXPECT_EQ(zram_index("/dev/zram0"), 0);
    EXPECT_EQ(zram_index("/swapfile"), -1);
    MemInfo m;
    // The SwapTotal in MB is passed over for its unit and the later one in kB is taken. A SwapFree
    // without a number counts as absent.
    parse_meminfo("MemAvailable: 12 kB\nSwapTotal: 5 MB\nSwapTotal: 7 kB\nSwapFree: x kB\nZswap: 3 kB\n", m);
    EXPECT_TRUE(m.has_available && m.available_kb == 12u);
    EXPECT_TRUE(m.has_total && m.swap_total_kb == 7u) << "the first sound line counts";
    EXPECT_FALSE(m.has_swap_free);
    EXPECT_TRUE(m.has_zswap && !m.has_zswapped);
}

// ---- The honest figures of each machine ----

// A worked example each, as docs/swap-figures.md gives them.
TEST(SwapTreeFigures, EachMachine) {
    struct Case {
        const char* machine;
        uint64_t used, free;
        bool no_swap;
        unsigned areas;
    } const cases[] = {
        {"disk_only", 1073741824, 7516188672, false, 1},
        {"no_swap", 0, 0, true, 0},
        {"zram_roomy", 536870912, 8053059584, false, 1},
        // 180 MB of RAM left at 2.625:1: 472 MB, where SwapFree says 5.9 GB
        {"zram_ram_low", 2100000000, 472499328, false, 1},
        {"zram_limit", 3221225472, 0, false, 1},
        {"zram_spill", 2357194752, 4085248000, false, 2},
        {"zswap_on", 1073741824, 3221221376, false, 1},
        // the bad line left out, zram without mm_stat at 1:1 within the RAM left
        {"damaged", 1073741824, 2147475456, false, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.machine);
        bool counted = false;
        const HsSwapState s = figures_of_tree(k_trees + "/" + k.machine, &counted);
        // A machine without swap is a successful count too: compute_figures returns true with
        // no_swap set and no areas.
        ASSERT_TRUE(counted);
        // 1 says that the figures came from /proc/swaps, 0 that they are meminfo's two sums.
        EXPECT_EQ(s.tree, 1u);
        EXPECT_EQ(s.used_bytes, k.used);
        EXPECT_EQ(s.free_bytes, k.free);
        EXPECT_EQ(s.no_swap != 0, k.no_swap);
        EXPECT_EQ(s.count, k.areas);
    }
}

TEST(SwapTreeFigures, AreasInPriorityOrderWithTheirZramAndZswapFigures) {
    const HsSwapState spill = figures_of_tree(k_trees + "/zram_spill");
    ASSERT_EQ(spill.count, 2u);
    EXPECT_STREQ(spill.areas[0].name, "/dev/zram0");
    EXPECT_EQ(spill.areas[0].type, unsigned(HSWAP_ZRAM));
    EXPECT_EQ(spill.areas[0].free_bytes, 0u) << "every slot taken";
    EXPECT_EQ(spill.areas[0].ram_bytes, 730000000u);
    EXPECT_STREQ(spill.areas[0].algorithm, "lz4");
    EXPECT_STREQ(spill.areas[1].name, "/swap.img");
    EXPECT_EQ(spill.areas[1].type, unsigned(HSWAP_FILE));
    EXPECT_EQ(spill.areas[1].priority, -2);
    EXPECT_EQ(spill.areas[1].used_bytes, 209715200u);
    EXPECT_TRUE(spill.activity_known);
    EXPECT_EQ(spill.pages_out, 700000u);

    const HsSwapState zswap = figures_of_tree(k_trees + "/zswap_on");
    EXPECT_TRUE(zswap.zswap_on);
    EXPECT_EQ(zswap.zswap_ram_bytes, 300000u * 1024);
    EXPECT_EQ(zswap.zswap_stored_bytes, 900000u * 1024);
    // The u matters: 3145728 times 1024 is 3221225472, which fits an unsigned int but not an int.
    EXPECT_EQ(zswap.mem_available_bytes, 3145728u * 1024);

    // Damage costs only the figure it touches: these three are unknown, yet the same tree gives
    // sound totals in the table above.
    const HsSwapState damaged = figures_of_tree(k_trees + "/damaged");
    EXPECT_FALSE(damaged.activity_known) << "vmstat without numbers";
    EXPECT_FALSE(damaged.zswap_on) << "an answer neither Y nor N";
    EXPECT_FALSE(damaged.areas[0].zram_known);
}

// Two zram areas share the RAM that is left: the first (by priority) takes its part of it.
TEST(SwapTreeFigures, ZramAreasShareTheRamLeft) {
    TreeReading r;
    r.swaps_read = r.meminfo_read = true;
    r.mem.has_available = true;
    r.mem.available_kb = 1024 * 1024; // 1 GiB
    // Sizes are in kB, so each area has 8 GiB of free slots. The lower priority comes first here,
    // so the result shows that compute_figures sorts.
    r.swaps.areas = {{"/dev/zram1", HSWAP_PARTITION, 8u << 20, 0, 5},
                     {"/dev/zram0", HSWAP_PARTITION, 8u << 20, 0, 100}};
    r.zram.resize(2);
    // Both entries get the same figures, so it makes no difference here which of them belongs to
    // which area.
    for (ZramFigures& z : r.zram) {
        z.known = true;
        z.mm.orig = 3u << 20; // 3 MiB in 1 MiB: 3:1
        z.mm.mem_used = 1u << 20;
    }
    HsSwapState s;
    ASSERT_TRUE(compute_figures(r, s));
    ASSERT_EQ(s.count, 2u);
    EXPECT_STREQ(s.areas[0].name, "/dev/zram0");
    // 1 GiB of RAM at 3:1 holds 3 GiB, less than the area's 8 GiB of slots, so the RAM sets the
    // figure.
    EXPECT_EQ(s.areas[0].free_bytes, 3ull << 30) << "all the RAM left, at 3:1";
    // One byte of RAM left over by rounding would count as 3 bytes at this ratio, hence the
    // allowance.
    EXPECT_LE(s.areas[1].free_bytes, 3u) << "nothing, or a rounding, left for the second";

    // Without any reading of the two files there is nothing to count.
    TreeReading none;
    EXPECT_FALSE(compute_figures(none, s));
    // Without /proc/swaps, meminfo's two sums.
    none.meminfo_read = true;
    none.mem.has_total = none.mem.has_swap_free = true;
    // The used figure is the difference, 100 - 40 = 60 kB, and the results are in bytes.
    none.mem.swap_total_kb = 100;
    none.mem.swap_free_kb = 40;
    ASSERT_TRUE(compute_figures(none, s));
    EXPECT_EQ(s.tree, 0u);
    EXPECT_EQ(s.used_bytes, 60u * 1024);
    EXPECT_EQ(s.free_bytes, 40u * 1024);
}

// ---- Hostile files ----

class SwapTreeFiles : public ::testing::Test {
  protected:
    // The process id keeps test processes that run side by side apart. The folder is removed first
    // because an earlier process with the same id may have left one.
    void SetUp() override {
        root = fs::temp_directory_path() / ("talmo-swaptree-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(k_trees + "/zram_roomy", root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// The steps build on each other: each damages the tree further and nothing is restored, so their
// order matters.
TEST_F(SwapTreeFiles, OutsizedFifoAndGoneFilesGiveSoundFigures) {
    const HsSwapState before = figures_of_tree(root);
    ASSERT_EQ(before.used_bytes, 536870912u);

    // mm_stat a FIFO without a writer: no stall, the area at 1:1 from /proc/swaps.
    fs::remove(root / "sys/block/zram0/mm_stat");
    // A plain open of a FIFO for reading waits for a writer, so a reader that did so would hang
    // here instead of failing.
    ASSERT_EQ(::mkfifo((root / "sys/block/zram0/mm_stat").c_str(), 0644), 0);
    HsSwapState s = figures_of_tree(root);
    EXPECT_EQ(s.used_bytes, 524288u * 1024);
    // 524288 kB are the same 536870912 bytes as before the damage, so the used figure alone could
    // not show that mm_stat was left out.
    EXPECT_FALSE(s.areas[0].zram_known);

    // mm_stat outsized, then gone: the same.
    fs::remove(root / "sys/block/zram0/mm_stat");
    // The FIFO has to be removed before this call, since opening one for writing waits for a
    // reader.
    put(root / "sys/block/zram0/mm_stat", std::string(64 * 1024, '7'));
    s = figures_of_tree(root);
    EXPECT_EQ(s.used_bytes, 524288u * 1024);
    fs::remove_all(root / "sys");
    s = figures_of_tree(root);
    EXPECT_EQ(s.used_bytes, 524288u * 1024);

    // /proc/swaps outsized: meminfo's two sums.
    put(root / "proc/swaps", "Filename Type Size Used Priority\n" + std::string(300 * 1024, ' '));
    bool counted = false;
    s = figures_of_tree(root, &counted);
    ASSERT_TRUE(counted);
    // The header is sound and would alone mean no swap, so a reader that cut the file short would
    // report an empty machine. Tree 0 shows that the file was refused.
    EXPECT_EQ(s.tree, 0u);
    EXPECT_EQ(s.free_bytes, 7864316ull * 1024);

    // /proc/vmstat outsized: no activity; /proc/swaps and meminfo both gone: nothing to count.
    put(root / "proc/vmstat", std::string(100 * 1024, 'x'));
    s = figures_of_tree(root);
    EXPECT_FALSE(s.activity_known);
    fs::remove(root / "proc/swaps");
    fs::remove(root / "proc/meminfo");
    // Only the refusal matters here, so the returned state is dropped.
    figures_of_tree(root, &counted);
    EXPECT_FALSE(counted);
}

// A drive map's `X: swap DIR` reads the tree under DIR; areas that appear and go are followed
// from one find to the next.
using SwapTreeDrive = hostfix::TempHost;

TEST_F(SwapTreeDrive, FolderDriveFollowsAreasThatAppearAndGo) {
    // A copy, because the test writes other machines over it while the watch is open.
    fs::copy(k_trees + "/no_swap", base + "/tree", fs::copy_options::recursive);
    mkdir("host/drive_c");
    make_host("C: drive_c\nS: swap " + base + "/tree\n");
    load();
    // One watch stays open through all three states of the tree. In each round the find comes
    // before the calls for the figures, as it is the find that follows the change.
    HfWatch* w = hfs_watch_open("S:\\SWAPPER.DAT");
    ASSERT_NE(w, nullptr);
    HfFindInfo info{};
    HsSwapState s{};
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_EQ(info.size, 0u);
    ASSERT_EQ(hfs_watch_swap(w, &s), 0);
    EXPECT_TRUE(s.no_swap);

    // Files of the first tree are still there, and without overwrite_existing the copy would fail
    // on them.
    fs::copy(k_trees + "/zram_spill", base + "/tree",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    // The size is the swap in use in whole KiB. This figure is exactly 2301948 KiB, so the
    // rounding takes nothing off.
    EXPECT_EQ(info.size, 2357194752u / 1024 * 1024);
    HfAllocInfo a{};
    ASSERT_EQ(hfs_watch_alloc(w, &a), 0);
    // The free space is told in units of 4096 bytes, here 997375 of them.
    EXPECT_EQ(a.avail_units, 4085248000u / 4096);
    ASSERT_EQ(hfs_watch_swap(w, &s), 0);
    EXPECT_FALSE(s.no_swap);
    EXPECT_EQ(s.count, 2u);

    // Only proc is put back. Whatever else the spill tree brought stays, and must not keep an area
    // alive that /proc/swaps no longer lists.
    fs::copy(k_trees + "/no_swap/proc", base + "/tree/proc",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    ASSERT_EQ(hfs_watch_swap(w, &s), 0);
    EXPECT_TRUE(s.no_swap);
    hfs_watch_close(w);

    // The same drive from a meminfo file alone keeps its two sums.
    HfWatch* folder = hfs_watch_open("C:\\");
    // C: is a plain folder drive, so its watch opens but has no swap figures to give.
    EXPECT_EQ(hfs_watch_swap(folder, &s), HFS_ERR_INVALID_PARAMETER);
    hfs_watch_close(folder);
}
