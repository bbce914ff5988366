// Tests of opening drive paths through stdio and of searching lists of folders.
#include <cerrno>
#include <cstring>

#include "host/hfile.h"
#include "host/hsys.h"
#include "host_sys_fixture.h"

using hostfix::DriveFs;
using hostfix::err;
using hostfix::on_z;
using hostfix::ScopedEnv;
namespace fs = std::filesystem;

// ---- Opening files ----

TEST_F(DriveFs, OpensThroughStdio) {
    // The "\r\n" must come back unchanged: reading in mode "r" does not translate line ends.
    write("host/drive_c/CONFIG.SYS", "SET A=1\r\n");
    FILE* f = hfs_fopen("c:\\config.sys", "r");
    ASSERT_NE(f, nullptr);
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
    std::fclose(f);
    EXPECT_STREQ(line, "SET A=1\r\n");

    // The first round creates the file, the second must append to it. "vem" has to lead to the
    // existing VEM both times, as the file is then read back under that spelling.
    for (int i = 0; i < 2; ++i) {
        f = hfs_fopen("C:\\vem\\LOG.TXT", "a");
        ASSERT_NE(f, nullptr);
        std::fputs("line\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(read(c + "/VEM/LOG.TXT"), "line\nline\n");

    // Appending creates a missing file but not a missing folder.
    errno = 0;
    EXPECT_EQ(hfs_fopen("C:\\NOPE\\LOG.TXT", "a"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(hfs_fopen("Q:\\x", "r"), nullptr);
    EXPECT_EQ(hfs_fopen(nullptr, "r"), nullptr);
    // This errno belongs to the null path, the last call made.
    EXPECT_EQ(errno, EINVAL);
}

// ---- Path lists ----

class SearchPathTest : public DriveFs {
  protected:
    void SetUp() override {
        // The base fixture goes first, since the files below are written into the folders it works
        // with.
        DriveFs::SetUp();
        // x.ini lies in A, B and the current directory, so the path found tells which place was
        // searched first.
        write("host/drive_c/A/x.ini", "");
        write("host/drive_c/B/x.ini", "");
        write("host/drive_c/B/y.ini", "");
        write("host/drive_c/VEM/TALMO.HLP", "");
        write("host/drive_c/CONFIG.SYS", "SET DPATH=C:\\VEM\r\n");
        write("here/x.ini", "");
        mkdir("host/drive_c/A/y.ini"); // a folder never matches
        fs::current_path(base + "/here");
    }
    // Gives the path found or the error as text, so that one table column can hold either.
    std::string search(unsigned flags, const char* list, const char* file) {
        char buf[HFS_MAXPATH];
        const int rc = hfs_search_path(flags, list, file, buf, sizeof buf);
        return rc == 0 ? std::string(buf) : err(rc);
    }
    // The current directory lies outside drive_c, so its file is named through Z:.
    std::string here() { return on_z(base + "/here/x.ini"); }
};

TEST_F(SearchPathTest, CurrentDirectoryThenTheListInOrder) {
    // With the variable out of the environment, DPATH has to come from CONFIG.SYS.
    ScopedEnv dpath("DPATH", nullptr);
    // B stands before A here, so a search in alphabetical order would give the wrong file.
    ScopedEnv mine("TALMO_TEST_LIST", "C:\\B; C:\\A");
    const std::string via_z = on_z(c + "/A");
    // Empty entries, missing folders and unmapped drives in a list are passed over without an
    // error. The file must be a bare name: a drive or a leading backslash in it is an invalid
    // parameter, and so is an unknown flag such as 8.
    struct Case {
        unsigned flags;
        std::string list;
        const char* file;
        std::string result;
    } const cases[] = {
        {HFS_SEARCH_CURRENT, "C:\\A;C:\\B", "x.ini", here()},
        {0, "C:\\A;C:\\B", "x.ini", "C:\\A\\x.ini"},
        {0, "C:\\missing;;C:\\b\\", "X.INI", "C:\\B\\x.ini"},
        {0, "C:\\A;C:\\B", "y.ini", "C:\\B\\y.ini"},
        {0, via_z, "x.ini", "C:\\A\\x.ini"}, // handed back by the longest drive folder
        {0, "C:\\A;Q:\\;C:\\B", "nothing", err(HFS_ERR_NOT_FOUND)},
        {HFS_SEARCH_ENVIRONMENT, "TALMO_TEST_LIST", "x.ini", "C:\\B\\x.ini"},
        {HFS_SEARCH_ENVIRONMENT | HFS_SEARCH_CURRENT, "TALMO_TEST_LIST", "x.ini", here()},
        {HFS_SEARCH_ENVIRONMENT, "DPATH", "talmo.hlp", "C:\\VEM\\TALMO.HLP"}, // from CONFIG.SYS
        {HFS_SEARCH_ENVIRONMENT, "TALMO_TEST_UNSET", "x.ini", err(HFS_ERR_NOT_FOUND)},
        {0, "S:\\", "swapper.dat", "S:\\SWAPPER.DAT"},
        {0, "C:\\A", "C:\\x.ini", err(HFS_ERR_INVALID_PARAMETER)},
        {0, "C:\\A", "\\x.ini", err(HFS_ERR_INVALID_PARAMETER)},
        {8, "C:\\A", "x.ini", err(HFS_ERR_INVALID_PARAMETER)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(search(k.flags, k.list.c_str(), k.file), k.result) << k.list << " " << k.file;
}

TEST_F(SearchPathTest, NeverWritesPastTheBuffer) {
    const std::string want = "C:\\A\\x.ini";
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    // The path has 10 characters and needs 11 bytes with its terminator. A buffer of 10 is refused
    // and gets an empty string; apart from that first byte it stays untouched.
    EXPECT_EQ(hfs_search_path(0, "C:\\A", "x.ini", buf, want.size()), HFS_ERR_BUFFER_OVERFLOW);
    EXPECT_STREQ(buf, "");
    for (size_t i = 1; i < sizeof buf; ++i)
        EXPECT_EQ(buf[i], '#') << i;
    EXPECT_EQ(hfs_search_path(0, "C:\\A", "x.ini", buf, want.size() + 1), 0);
    EXPECT_EQ(buf, want);
    // With a size of zero there is no room even for the empty string, so the null buffer must not
    // be written to.
    EXPECT_EQ(hfs_search_path(0, "C:\\A", "x.ini", nullptr, 0), HFS_ERR_BUFFER_OVERFLOW);
}

// A current directory on no drive: a file there cannot be named by a drive path. The search
// passes over it, says so once, and goes on along the list.
TEST_F(SearchPathTest, AFileInACurrentDirectoryOnNoDriveIsSaidAndPassedOver) {
    make_host("C: drive_c\nboot C:\n"); // no Z: over the whole file system
    ScopedEnv dpath("DPATH", nullptr);
    testing::internal::CaptureStderr();
    // x.ini exists in the current directory but has no drive path, and C:\VEM from DPATH does not
    // hold it yet, so nothing is found.
    EXPECT_EQ(search(HFS_SEARCH_CURRENT | HFS_SEARCH_ENVIRONMENT, "DPATH", "x.ini"), err(HFS_ERR_NOT_FOUND));
    // Now the list has a match, which shows that the search goes on past the file it cannot name.
    write("host/drive_c/VEM/x.ini", "");
    EXPECT_EQ(search(HFS_SEARCH_CURRENT | HFS_SEARCH_ENVIRONMENT, "DPATH", "x.ini"), "C:\\VEM\\x.ini");
    EXPECT_EQ(search(HFS_SEARCH_CURRENT, nullptr, "y.ini"), err(HFS_ERR_NOT_FOUND))
        << "nothing there: no line";
    // Two searches met the unusable file, but the output holds a single line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "talmo: " + base +
                  "/here/x.ini: not used: the current directory lies on no drive of the drive map " + host +
                  "/drives\n");
}
