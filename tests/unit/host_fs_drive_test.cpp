// Tests of the drives themselves: the swap drive, allocation figures and the map of drives.
#include <sys/statvfs.h>

#include <cerrno>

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
    for (const Case& k : cases) {
        HfFindInfo info{};
        EXPECT_EQ(hfs_find_first(k.path, &info), k.rc) << k.path;
        if (k.rc != 0) continue;
        EXPECT_STREQ(info.name, "SWAPPER.DAT");
        EXPECT_EQ(info.size, used);
    }
    HfAllocInfo a{};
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
    write("host/meminfo", "SwapTotal: 100 kB\nSwapFree: 40 kB\n");
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_EQ(info.size, 60u * 1024);
    hfs_watch_close(w);
}

TEST_F(SwapDrive, NothingCanBeWrittenThere) {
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
        errno = 0;
        EXPECT_EQ(hfs_fopen(k.path, k.mode), nullptr) << k.path << " " << k.mode;
        EXPECT_EQ(errno, k.err) << k.path << " " << k.mode;
    }
}

TEST_F(SwapDrive, UnreadableOrIncompleteMeminfoFails) {
    const std::string long_line(10000, 'x');
    struct Case {
        const char* what;
        std::string text;
        int rc;
    } const cases[] = {
        {"no SwapFree", "SwapTotal: 100 kB\n", HFS_ERR_READ_FAULT},
        {"no number", "SwapTotal: kB\nSwapFree: 4 kB\n", HFS_ERR_READ_FAULT},
        {"other unit", "SwapTotal: 100 MB\nSwapFree: 4 kB\n", HFS_ERR_READ_FAULT},
        {"too large", "SwapTotal: 99999999999999999999 kB\nSwapFree: 4 kB\n", HFS_ERR_READ_FAULT},
        {"empty", "", HFS_ERR_READ_FAULT},
        {"long line first", long_line + "\nSwapCached: 1 kB\nSwapTotal:\t8 kB\nSwapFree: 4 kB", 0},
    };
    for (const Case& k : cases) {
        write("host/meminfo", k.text);
        HfFindInfo info{};
        HfAllocInfo a{};
        EXPECT_EQ(hfs_find_first("S:\\SWAPPER.DAT", &info), k.rc) << k.what;
        EXPECT_EQ(hfs_query_alloc(19, &a), k.rc) << k.what;
        if (k.rc == 0) {
            EXPECT_EQ(info.size, 4096u);
        }
    }
    fs::remove(host + "/meminfo");
    HfAllocInfo a{};
    EXPECT_EQ(hfs_query_alloc(19, &a), HFS_ERR_READ_FAULT);
}

// ---- Allocation figures ----

TEST(AllocFigures, ExactProductsForEveryBlockSize) {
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

    fs::current_path(c);
    HfAllocInfo current{};
    ASSERT_EQ(hfs_query_alloc(0, &current), 0);
    EXPECT_EQ(current.total_units, a.total_units);
    EXPECT_EQ(hfs_query_alloc(4, &a), HFS_ERR_INVALID_DRIVE);
    EXPECT_EQ(hfs_query_alloc(27, &a), HFS_ERR_INVALID_DRIVE);
    EXPECT_EQ(hfs_query_alloc(3, nullptr), HFS_ERR_INVALID_PARAMETER);
}

TEST_F(DriveFs, VanishedFolderLeavesTheMap) {
    mkdir("host/d");
    make_host("C: drive_c\nD: d\n");
    fs::remove(host + "/d");
    uint32_t map = 0;
    hfs_query_current_disk(nullptr, &map);
    EXPECT_EQ(map, 1u << 2);
}
