// Tests of drive paths: mapping, case-insensitive resolution, file search and the watch.
#include <fcntl.h>
#include <unistd.h>

#include "host/hfile.h"
#include "host/hsys.h"
#include "host_sys_fixture.h"

using hostfix::DriveFs;
using hostfix::err;
using hostfix::on_z;
using hostfix::ScopedEnv;
namespace fs = std::filesystem;

// ---- Paths ----

TEST_F(DriveFs, ResolvesCaseInsensitivelyExactNameFirst) {
    // Two names that differ only in case can stand side by side on Linux, so the lookup needs a
    // fixed rule. An exact match wins; otherwise the first in byte order does, and capitals sort
    // before small letters: "Talmo.Ini" leads to TALMO.INI.
    write("host/drive_c/VEM/TALMO.INI", "a");
    write("host/drive_c/VEM/talmo.ini", "b");
    write("host/drive_c/VEM/Only.Txt", "c");
    struct Case {
        const char* path;
        std::string native;
    } const cases[] = {
        {"C:\\VEM\\talmo.ini", c + "/VEM/talmo.ini"}, // exact wins
        {"C:\\VEM\\TALMO.INI", c + "/VEM/TALMO.INI"},
        {"c:\\vem\\Talmo.Ini", c + "/VEM/TALMO.INI"}, // first in byte order
        {"C:/vem/ONLY.TXT", c + "/VEM/Only.Txt"},
        {"C:\\Vem\\New\\File.txt", c + "/VEM/New/File.txt"}, // missing parts kept as given
        {"C:\\", c},
        {"C:\\.\\VEM\\\\.\\only.txt", c + "/VEM/Only.Txt"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(resolve(k.path), k.native) << k.path;
}

TEST_F(DriveFs, DotDotNeverLeavesTheDrive) {
    write("host/drive_c/VEM/x", "");
    // A ".." at the root stays at the root. The drive map, named "drives", lies just above
    // drive_c, so a path that climbed out would end at that real file and not at the missing one
    // inside the drive. The last path also steps back over x, which is a file.
    const char* const paths[] = {"C:\\..\\drives", "C:\\VEM\\..\\..\\..\\drives", "C:/../../../drives",
                                 "C:\\VEM\\x\\..\\..\\..\\drives"};
    for (const char* p : paths)
        EXPECT_EQ(resolve(p), c + "/drives") << p;
    EXPECT_EQ(resolve("C:\\VEM\\..\\VEM\\x"), c + "/VEM/x");
}

TEST_F(DriveFs, RejectsWhatIsNoDrivePath) {
    char buf[1024];
    EXPECT_EQ(hfs_resolve("Q:\\x", buf, sizeof buf), HFS_ERR_INVALID_DRIVE);
    EXPECT_EQ(hfs_resolve("S:\\SWAPPER.DAT", buf, sizeof buf), HFS_ERR_VIRTUAL_DRIVE);
    EXPECT_EQ(hfs_resolve("", buf, sizeof buf), HFS_ERR_INVALID_PARAMETER);
    EXPECT_EQ(hfs_resolve(nullptr, buf, sizeof buf), HFS_ERR_INVALID_PARAMETER);
    // "C:\" and the letters make HFS_MAXPATH - 1 characters, so the limit counts the terminator.
    // One letter more is too long.
    const std::string longest = "C:\\" + std::string(HFS_MAXPATH - 4, 'a');
    EXPECT_EQ(hfs_resolve(longest.c_str(), buf, sizeof buf), 0);
    EXPECT_EQ(hfs_resolve((longest + "a").c_str(), buf, sizeof buf), HFS_ERR_PATH_TOO_LONG);
    // One byte short: the text fits, its terminator does not. The caller then finds an empty
    // string and no shortened path, which might name another file.
    EXPECT_EQ(hfs_resolve("C:\\VEM", buf, c.size() + 4), HFS_ERR_BUFFER_OVERFLOW); // needs c + "/VEM" + NUL
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(hfs_resolve("C:\\VEM", buf, c.size() + 5), 0);
}

TEST_F(DriveFs, RelativePathsFollowTheCurrentDirectory) {
    write("host/drive_c/VEM/TALMO.INI", "");
    write("host/drive_c/CONFIG.SYS", "");
    // The process's own directory decides the current drive and folder; there is no separate
    // setting for them.
    fs::current_path(c + "/VEM");
    EXPECT_EQ(resolve("talmo.ini"), c + "/VEM/TALMO.INI");
    EXPECT_EQ(resolve("\\config.sys"), c + "/CONFIG.SYS"); // root of the current drive
    EXPECT_EQ(resolve("C:talmo.ini"), c + "/VEM/TALMO.INI");
    EXPECT_EQ(resolve("..\\..\\..\\..\\drives"), c + "/drives");
    EXPECT_EQ(resolve("Z:x"), "/x"); // the root of a drive that is not the current one
    unsigned drive = 0;
    uint32_t map = 0;
    EXPECT_EQ(hfs_query_current_disk(&drive, &map), 0);
    EXPECT_EQ(drive, 3u);
    // Bit 0 is A:, so these are C:, S: and Z:. The swap drive is in the map although it has no
    // folder.
    EXPECT_EQ(map, (1u << 2) | (1u << 18) | (1u << 25));

    // This directory is above drive_c, so C: does not cover it and the current drive becomes Z:,
    // number 26. A leading backslash then means the root of the whole file system.
    fs::current_path(base); // under Z: only
    EXPECT_EQ(hfs_query_current_disk(&drive, nullptr), 0);
    EXPECT_EQ(drive, 26u);
    EXPECT_EQ(resolve("host\\DRIVE_C"), c);
    EXPECT_EQ(resolve("\\etc"), "/etc");
}

TEST_F(DriveFs, CurrentDirectoryUnderNoDrive) {
    mkdir("host/d");
    // This map has no Z:, so the directory set next belongs to no drive.
    make_host("C: drive_c\nD: d\n");
    fs::current_path(base);
    unsigned drive = 0;
    EXPECT_EQ(hfs_query_current_disk(&drive, nullptr), 0);
    EXPECT_EQ(drive, 3u); // the boot drive
    // A plain relative path still starts from the real current directory, while a leading
    // backslash falls back on the boot drive. The way back fails, as no drive covers the folder.
    EXPECT_EQ(resolve("host\\D\\x"), host + "/d/x");
    EXPECT_EQ(resolve("\\VEM"), c + "/VEM");
    EXPECT_EQ(to_drive(base + "/host"), err(HFS_ERR_INVALID_DRIVE));
}

TEST_F(DriveFs, LinuxPathsBackToDrivePaths) {
    write("host/drive_c/VEM/TALMO.INI", "");
    // Where several drives cover a path, the deepest folder names it: drive_c is also below Z:,
    // yet gives C:. A backslash within a Linux name would read as a separator, so such a name is
    // refused.
    struct Case {
        std::string native;
        std::string drive;
    } const cases[] = {
        {c + "/VEM/TALMO.INI", "C:\\VEM\\TALMO.INI"},
        {c, "C:\\"},
        {c + "/", "C:\\"},
        {c + "/VEM/../x", "C:\\x"},
        {host + "/drives", on_z(host + "/drives")},
        {"/", "Z:\\"},
        {c + "/back\\slash", err(HFS_ERR_INVALID_NAME)},
        {"/" + std::string(300, 'x'), err(HFS_ERR_PATH_TOO_LONG)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(to_drive(k.native), k.drive) << k.native;
    fs::current_path(c + "/VEM");
    EXPECT_EQ(to_drive("TALMO.INI"), "C:\\VEM\\TALMO.INI");
    // Filled with a marker, so that a write past the stated size of 3 would show in byte 3.
    char small[8] = "xxxxxxx";
    EXPECT_EQ(hfs_to_drive_path(c.c_str(), small, 3), HFS_ERR_BUFFER_OVERFLOW); // "C:\" + NUL
    EXPECT_STREQ(small, "");
    EXPECT_EQ(small[3], 'x');
    EXPECT_EQ(hfs_to_drive_path(c.c_str(), small, 4), 0);
}

// ---- File search ----

class FindTest : public DriveFs {
  protected:
    void SetUp() override {
        DriveFs::SetUp();
        // The files have different sizes, so a size alone tells which one was found.
        write("host/drive_c/d/alpha.txt", "abc");
        write("host/drive_c/d/Beta.TXT", "hello");
        write("host/drive_c/d/.hidden.txt", "x");
        write("host/drive_c/d/caf\xC3\xA9.txt", "xy");
        write("host/drive_c/d/noext", "1234");
        mkdir("host/drive_c/d/gamma.txt");
        // Sorts before alpha.txt and also fits *.txt, so a search that did not skip folders could
        // take it.
        mkdir("host/drive_c/d/aaa.txt");
    }
};

TEST_F(FindTest, FirstOrdinaryFileMatchingThePattern) {
    // Matching ignores case and the first match in byte order wins. "noext.*" also finds a name
    // without a dot. A hidden file is not found even by its full name. A missing folder, or a file
    // used as one, gives "path not found", unlike a folder that merely holds no match.
    struct Case {
        const char* path;
        int rc;
        const char* name;
        uint64_t size;
    } const cases[] = {
        {"C:\\d\\*.txt", 0, "Beta.TXT", 5}, // 'B' sorts before 'a'; folders are skipped
        {"C:\\D\\A*.TXT", 0, "alpha.txt", 3},
        {"C:\\d\\?LPHA.*", 0, "alpha.txt", 3},
        {"C:\\d\\caf?.txt", 0, "caf\xC3\xA9.txt", 2}, // '?' is one whole character
        {"C:\\d\\caf??.txt", HFS_ERR_NOT_FOUND, "", 0},
        {"C:\\d\\noext.*", 0, "noext", 4},
        {"C:\\d\\NOEXT", 0, "noext", 4},
        {"C:\\d\\gamma.txt", HFS_ERR_NOT_FOUND, "", 0}, // a folder
        {"C:\\d\\.hidden.txt", HFS_ERR_NOT_FOUND, "", 0},
        {"C:\\d\\*hidden*", HFS_ERR_NOT_FOUND, "", 0},
        {"C:\\d\\", HFS_ERR_NOT_FOUND, "", 0},
        {"C:\\nope\\*.txt", HFS_ERR_PATH_NOT_FOUND, "", 0},
        {"C:\\d\\noext\\x", HFS_ERR_PATH_NOT_FOUND, "", 0},
        {"Q:\\*.txt", HFS_ERR_INVALID_DRIVE, "", 0},
    };
    for (const Case& k : cases) {
        HfFindInfo info{};
        EXPECT_EQ(hfs_find_first(k.path, &info), k.rc) << k.path;
        // After a failure the contents of info are not looked at.
        if (k.rc != 0) continue;
        EXPECT_STREQ(info.name, k.name) << k.path;
        EXPECT_EQ(info.size, k.size) << k.path;
    }
}

TEST_F(FindTest, SizesBeyondFourGigabytes) {
    const std::string p = c + "/d/big.dat";
    const int fd = ::open(p.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // 5 * 2^30 + 7 bytes, more than 32 bits can count. The cast comes before the shift, because 5
    // << 30 would overflow an int.
    const off_t size = (off_t(5) << 30) + 7;
    ASSERT_EQ(::ftruncate(fd, size), 0); // sparse: takes no space
    ::close(fd);
    HfFindInfo info{};
    ASSERT_EQ(hfs_find_first("C:\\d\\BIG.DAT", &info), 0);
    EXPECT_EQ(info.size, uint64_t(size));
}

TEST_F(FindTest, WatchFollowsTheFileAndSearchesAgainWhenItGoes) {
    HfWatch* w = hfs_watch_open("C:\\D\\ALPHA.TXT");
    ASSERT_NE(w, nullptr);
    HfFindInfo info{};
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_STREQ(info.name, "alpha.txt");
    EXPECT_EQ(info.size, 3u);

    // The same name with new contents: the size must be read afresh on each find.
    write("host/drive_c/d/alpha.txt", "abcdefgh");
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_EQ(info.size, 8u);

    // Only the case changes, so the name still matches, but the watch has to search the folder
    // again to report the new spelling.
    fs::rename(c + "/d/alpha.txt", c + "/d/Alpha.Txt");
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_STREQ(info.name, "Alpha.Txt");

    fs::remove(c + "/d/Alpha.Txt");
    // A file that has gone does not end the watch: the same handle finds the next match, here in
    // yet another spelling.
    EXPECT_EQ(hfs_watch_find(w, &info), HFS_ERR_NOT_FOUND);
    write("host/drive_c/d/ALPHA.txt", "z");
    ASSERT_EQ(hfs_watch_find(w, &info), 0);
    EXPECT_STREQ(info.name, "ALPHA.txt");
    EXPECT_EQ(info.size, 1u);
    hfs_watch_close(w);

    // An unmapped drive is refused when the watch is opened, not at the first find. Closing a null
    // watch is allowed, so a caller need not check before cleaning up.
    EXPECT_EQ(hfs_watch_open("Q:\\x"), nullptr);
    EXPECT_EQ(hfs_watch_find(nullptr, &info), HFS_ERR_INVALID_PARAMETER);
    hfs_watch_close(nullptr);
}
