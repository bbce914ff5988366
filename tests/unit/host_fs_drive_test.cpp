// Tests of the drives themselves: the swap drive, allocation figures and the map of drives.
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fs_internal.h"
#include "host/hfile.h"
#include "host/hsys.h"
#include "host_sys_fixture.h"

using hostfix::DriveFs;
using hostfix::err;
using hostfix::on_z;
using hostfix::ScopedEnv;
namespace fs = std::filesystem;

// ---- The swap drive ----

using SwapDrive = DriveFs;

TEST_F(SwapDrive, HoldsOnlySwapperDatSizedBySwapInUse) {
    // These sums hold while the fixture's meminfo gives 2097148 kB of swap with 1048576 kB free:
    // the file's size is the difference, 1048572 * 1024 = 1073737728 bytes.
    const uint64_t used = (2097148ull - 1048576ull) * 1024;
    struct Case {
        const char* path;
        int rc;
    } const cases[] = {
        {"S:\\SWAPPER.DAT", 0},
        {"s:\\swapper.dat", 0},
        {"S:\\*.DAT", 0},
        {"S:\\*", 0},
        {"S:\\OTHER.DAT", HFS_ERR_NOT_FOUND},
        {"S:\\", HFS_ERR_NOT_FOUND},
        {"S:\\SUB\\SWAPPER.DAT", HFS_ERR_PATH_NOT_FOUND},
    };
    // Letter case in the path does not matter, and a pattern finds the same single file, reported
    // in capitals whichever way it was asked for. A wrong name in the root and a folder that
    // cannot exist fail with different codes. After a failure info has nothing to compare, hence
    // the continue.
    for (const Case& k : cases) {
        HfFindInfo info{};
        EXPECT_EQ(hfs_find_first(k.path, &info), k.rc) << k.path;
        if (k.rc != 0) continue;
        EXPECT_STREQ(info.name, "SWAPPER.DAT");
        EXPECT_EQ(info.size, used);
    }
    HfAllocInfo a{};
    // Drives count from A: = 1, so S: is 19. A unit is 8 * 512 = 4096 bytes, or 4 kB, which makes
    // 2097148 / 4 = 524287 units in all and 262144 free.
    ASSERT_EQ(hfs_query_alloc(19, &a), 0);
    EXPECT_EQ(a.bytes_per_sector, 512u);
    EXPECT_EQ(a.sectors_per_unit, 8u);
    EXPECT_EQ(a.total_units, 2097148u * 1024 / 4096);
    EXPECT_EQ(a.avail_units, 1048576u * 1024 / 4096);

    HfWatch* w = hfs_watch_open("S:\\SWAPPER.DAT");
    ASSERT_NE(w, nullptr);
    HfFindInfo info{};
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_EQ(info.size, used);
    // The watch was opened before this change, so its next find has to read the file again: 100 -
    // 40 = 60 kB in use.
    write("host/meminfo", "SwapTotal: 100 kB\nSwapFree: 40 kB\n");
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_EQ(info.size, 60u * 1024);
    hfs_watch_close(w);
}

TEST_F(SwapDrive, NothingCanBeWrittenThere) {
    // Write modes are refused with EACCES even for a name or folder that is not there. Reading
    // tells the two apart: SWAPPER.DAT exists but cannot be opened, so EACCES, while an unknown
    // name gives ENOENT.
    struct Case {
        const char* path;
        const char* mode;
        int err;
    } const cases[] = {
        {"S:\\SWAPPER.DAT", "w", EACCES},   {"S:\\SWAPPER.DAT", "a", EACCES},
        {"S:\\SWAPPER.DAT", "r+", EACCES},  {"S:\\NEW.TXT", "w", EACCES},
        {"S:\\DIR\\NEW.TXT", "wb", EACCES}, {"S:\\SWAPPER.DAT", "r", EACCES},
        {"S:\\OTHER.TXT", "r", ENOENT},
    };
    for (const Case& k : cases) {
        // Cleared so that the value a former case left behind cannot pass for this one's.
        errno = 0;
        EXPECT_EQ(hfs_fopen(k.path, k.mode), nullptr) << k.path << " " << k.mode;
        EXPECT_EQ(errno, k.err) << k.path << " " << k.mode;
    }
}

// A damaged meminfo file fails every query of the swap drive, and the watch says which line is
// at fault and how; a damaged line does not hide a sound one of the same field further on.
TEST_F(SwapDrive, UnreadableOrIncompleteMeminfoFailsAndSaysWhy) {
    // Longer than the 4095 bytes allowed to a swap line, but it belongs to no swap field, so it
    // has to be skipped whole without failing the reading.
    const std::string long_line(10000, 'x');
    const std::string file = host + "/meminfo";
    // Line numbers in the messages count from 1 and include lines of other fields. The size limit
    // is exact: 18014398509481984 kB is 2^54 kB, or 2^64 bytes, which no longer fits 64 bits,
    // while one kB less is accepted. A unit quoted back has its control bytes turned into '?' and
    // is cut after 12 characters, so a damaged file cannot send escape sequences to a terminal.
    struct Case {
        const char* what;
        std::string text;
        int rc;
        std::string why;
    } const cases[] = {
        {"no SwapFree", "SwapTotal: 100 kB\n", HFS_ERR_READ_FAULT, file + ": no SwapFree line"},
        {"neither", "MemTotal: 100 kB\n", HFS_ERR_READ_FAULT, file + ": no SwapTotal and SwapFree lines"},
        {"empty", "", HFS_ERR_READ_FAULT, file + ": no SwapTotal and SwapFree lines"},
        {"no number", "SwapTotal: kB\nSwapFree: 4 kB\n", HFS_ERR_READ_FAULT,
         file + ":1: SwapTotal is not followed by a number"},
        {"negative", "MemTotal: 1 kB\nSwapTotal: 100 kB\nSwapFree: -4 kB\n", HFS_ERR_READ_FAULT,
         file + ":3: SwapFree is negative"},
        {"other unit", "SwapTotal: 100 MB\nSwapFree: 4 kB\n", HFS_ERR_READ_FAULT,
         file + ":1: SwapTotal is given in \"MB\", not in kB"},
        {"unit echoed safely", "SwapTotal: 1 \x1b[2Jgigabytes of it\nSwapFree: 4 kB\n", HFS_ERR_READ_FAULT,
         file + ":1: SwapTotal is given in \"?[2Jgigabyte...\", not in kB"},
        {"too large", "SwapTotal: 18014398509481984 kB\nSwapFree: 4 kB\n", HFS_ERR_READ_FAULT,
         file + ":1: SwapTotal is too large (2^64 bytes or more)"},
        {"largest", "SwapTotal: 18014398509481983 kB\nSwapFree: 18014398509481982 kB\n", 0, ""},
        {"line too long", "SwapTotal: 8 kB" + std::string(5000, ' ') + "\nSwapFree: 4 kB\n",
         HFS_ERR_READ_FAULT, file + ":1: the SwapTotal line is longer than 4095 bytes"},
        {"damaged, then sound", "SwapTotal: x\nSwapTotal: 8 kB\nSwapFree: 4 kB\n", 0, ""},
        {"long line first", long_line + "\nSwapCached: 1 kB\nSwapTotal:\t8 kB\nSwapFree: 4 kB", 0, ""},
    };
    // One watch serves all the cases, so a sound file after a damaged one also shows that the old
    // error text is dropped.
    HfWatch* w = hfs_watch_open("S:\\SWAPPER.DAT");
    ASSERT_NE(w, nullptr);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        write("host/meminfo", k.text);
        HfFindInfo info{};
        HfAllocInfo a{};
        // The search, the drive's figures and the watch must agree on the result for the same
        // text.
        EXPECT_EQ(hfs_find_first("S:\\SWAPPER.DAT", &info), k.rc);
        EXPECT_EQ(hfs_query_alloc(19, &a), k.rc);
        EXPECT_EQ(hfs_watch_find(w, &info), k.rc);
        // Filled beforehand, so that an empty text proves the call wrote one after a sound
        // reading.
        char why[512] = "junk";
        ASSERT_EQ(hfs_watch_error(w, why, sizeof why), 0);
        EXPECT_EQ(std::string(why), k.why);
        // The other sound cases have 8 kB in all and 4 kB free, so 4096 bytes in use. The largest
        // one leaves 1 kB in use and is checked by its result code alone.
        if (k.rc == 0 && std::string(k.what) != "largest") {
            EXPECT_EQ(info.size, 4096u);
        }
    }
    // The last case was sound, so figures of a good reading could still be at hand. With the file
    // gone, the find must fail although the watch read that file before, and the figures asked for
    // afterwards must fail with it.
    fs::remove(file);
    HfAllocInfo a{};
    HfFindInfo info{};
    EXPECT_EQ(hfs_query_alloc(19, &a), HFS_ERR_READ_FAULT);
    EXPECT_EQ(hfs_watch_find(w, &info), HFS_ERR_READ_FAULT);
    EXPECT_EQ(hfs_watch_alloc(w, &a), HFS_ERR_READ_FAULT) << "no figures of a failed find";
    char why[512];
    hfs_watch_error(w, why, sizeof why);
    EXPECT_EQ(std::string(why), file + ": No such file or directory");
    hfs_watch_close(w);
}

// One reading of the swap drive's file gives both the size and the free space, and the kept
// descriptor still sees the file rewritten in place or replaced by another.
TEST_F(SwapDrive, OneReadingGivesTheSizeAndTheFreeSpace) {
    HfWatch* w = hfs_watch_open("S:\\SWAPPER.DAT");
    ASSERT_NE(w, nullptr);
    HfFindInfo info{};
    HfAllocInfo a{};
    // Takes a by reference, so each call sees the latest figures. Units are 4 kB, so the free
    // sizes in this test are multiples of 4 and come back exactly: 40 kB is 10 units, 10 * 8 * 512
    // / 1024 = 40.
    const auto free_kb = [&] { return a.avail_units * a.sectors_per_unit * a.bytes_per_sector / 1024; };

    write("host/meminfo", "SwapTotal: 100 kB\nSwapFree: 40 kB\n");
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    write("host/meminfo", "SwapTotal: 100 kB\nSwapFree: 80 kB\n"); // rewritten in place
    ASSERT_EQ(hfs_watch_alloc(w, &a), 0);
    EXPECT_EQ(info.size, 60u * 1024);
    EXPECT_EQ(free_kb(), 40u) << "the free space of the find's own reading";

    // A new find is what brings in the rewritten figures: 100 - 80 = 20 kB in use.
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    ASSERT_EQ(hfs_watch_alloc(w, &a), 0);
    EXPECT_EQ(info.size, 20u * 1024);
    EXPECT_EQ(free_kb(), 80u);

    write("host/meminfo.new", "SwapTotal: 100 kB\nSwapFree: 8 kB\n");
    // The rename puts a different file at the same path. A descriptor still held on the old one
    // would go on giving 80 kB free, so the watch has to notice the change.
    fs::rename(host + "/meminfo.new", host + "/meminfo"); // replaced by another file
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    ASSERT_EQ(hfs_watch_alloc(w, &a), 0);
    EXPECT_EQ(info.size, 92u * 1024);
    EXPECT_EQ(free_kb(), 8u);
    hfs_watch_close(w);
}

// Reads to the end of the stream instead of asking for a size, because files under /proc report a
// size of 0. A file that cannot be opened gives an empty string, so a missing /proc/swaps does not
// skip the test.
std::string slurp(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The running system's swap drive reads the tree under /: where every area is a disk, its
// figures are the kernel's own sums of /proc/meminfo.
TEST(SwapDriveOfTheSystem, ReadsTheRunningSystemsTree) {
    const std::string swaps = slurp("/proc/swaps");
    if (swaps.find("/dev/zram") != std::string::npos) GTEST_SKIP() << "zram is counted by its own rule";
    hfs_detail::SwapFigures read_before, asked, read_after;
    // The swap figures may move between the readings: they must agree with a pair of readings
    // that agree with each other.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The reading under test is put between two scans of text read here. When both scans
        // agree, the figures most likely stood still in between and can be compared.
        const std::string text = slurp("/proc/meminfo");
        hsys_detail::TextSource src(text);
        ASSERT_EQ(hfs_detail::scan_swap(src, "/proc/meminfo", read_before, nullptr, 0), 0);
        ASSERT_EQ(hfs_detail::read_swap("/proc/meminfo", asked), 0);
        const std::string again = slurp("/proc/meminfo");
        hsys_detail::TextSource src_after(again);
        ASSERT_EQ(hfs_detail::scan_swap(src_after, "/proc/meminfo", read_after, nullptr, 0), 0);
        // The total asked for is left out of the condition: if it is wrong while the rest is
        // steady, the loop ends and the check below fails. Free space that stays wrong uses up the
        // 20 attempts and fails there too.
        if (read_before.total_kb == read_after.total_kb && read_before.free_kb == read_after.free_kb &&
            asked.free_kb == read_before.free_kb)
            break;
    }
    EXPECT_EQ(asked.total_kb, read_before.total_kb);
    EXPECT_EQ(asked.free_kb, read_before.free_kb);
}

// ---- Allocation figures ----

TEST(AllocFigures, ExactProductsForEveryBlockSize) {
    // The sector is 512 bytes where that divides the block: 65536 / 512 = 128 sectors a unit. 1000
    // is no multiple of 512, so it becomes one sector of 1000 bytes. 100000 does not fit the
    // 16-bit sector size either, so the sector shrinks to 1 byte and the 32-bit count carries the
    // whole size. A block size of 0 is an error.
    struct Case {
        uint64_t frsize, blocks, bavail;
        int rc;
        uint16_t bps;
        uint32_t spu;
    } const cases[] = {
        {4096, 1000, 10, 0, 512, 8},
        {512, 7, 3, 0, 512, 1},
        {1024, 7, 3, 0, 512, 2},
        {65536, 7, 3, 0, 512, 128},
        {1000, 7, 3, 0, 1000, 1},
        {100000, 7, 3, 0, 1, 100000},
        {4096, uint64_t(1) << 50, (uint64_t(1) << 50) - 1, 0, 512, 8}, // 4 EiB in all
        {0, 7, 3, HFS_ERR_IO, 0, 0},
    };
    for (const Case& k : cases) {
        HfAllocInfo a{};
        ASSERT_EQ(hfs_detail::alloc_from_statvfs(k.frsize, k.blocks, k.bavail, &a), k.rc) << k.frsize;
        if (k.rc != 0) continue;
        EXPECT_EQ(a.bytes_per_sector, k.bps);
        EXPECT_EQ(a.sectors_per_unit, k.spu);
        // The counts are handed on unchanged, so a unit that differed from the block size would
        // falsify both the total and the free space.
        EXPECT_EQ(uint64_t(a.bytes_per_sector) * a.sectors_per_unit, k.frsize);
        EXPECT_EQ(a.total_units, k.blocks);
        EXPECT_EQ(a.avail_units, k.bavail);
    }
}

TEST_F(DriveFs, FolderDriveAllocationIsItsFileSystem) {
    struct statvfs sv {};
    ASSERT_EQ(::statvfs(c.c_str(), &sv), 0);
    HfAllocInfo a{};
    ASSERT_EQ(hfs_query_alloc(3, &a), 0);
    // Other processes may fill the same file system meanwhile: only its size is fixed.
    EXPECT_EQ(uint64_t(a.bytes_per_sector) * a.sectors_per_unit, uint64_t(sv.f_frsize));
    EXPECT_EQ(a.total_units, uint64_t(sv.f_blocks));
    EXPECT_LE(a.avail_units, a.total_units);

    // Drive number 0 stands for the drive of the process's current folder, so the folder is
    // changed before asking. The free space is not compared, since it may move between the two
    // calls.
    fs::current_path(c);
    HfAllocInfo current{};
    ASSERT_EQ(hfs_query_alloc(0, &current), 0);
    EXPECT_EQ(current.total_units, a.total_units);
    // 4 is D:, which this map lacks, and 27 lies past Z: = 26.
    EXPECT_EQ(hfs_query_alloc(4, &a), HFS_ERR_INVALID_DRIVE);
    EXPECT_EQ(hfs_query_alloc(27, &a), HFS_ERR_INVALID_DRIVE);
    EXPECT_EQ(hfs_query_alloc(3, nullptr), HFS_ERR_INVALID_PARAMETER);
}

TEST_F(DriveFs, VanishedFolderLeavesTheMap) {
    // The folder must exist while the map naming it is set up and vanish afterwards, so that the
    // query itself has to find it gone. Bit 0 is A:, so bit 2 for C: stays and bit 3 for D: is
    // missing.
    mkdir("host/d");
    make_host("C: drive_c\nD: d\n");
    fs::remove(host + "/d");
    uint32_t map = 0;
    hfs_query_current_disk(nullptr, &map);
    EXPECT_EQ(map, 1u << 2);
}
