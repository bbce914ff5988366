// Tests of the host environment folder, its drive map, CONFIG.SYS values and separators.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <functional>

#include "host/hfile.h"
#include "host/hsys.h"
#include "host_sys_fixture.h"
#include "namespaces.h"
#include "sys_internal.h"

using hostfix::ScopedEnv;
using hostfix::TempHost;
namespace fs = std::filesystem;

namespace {

// The map has one bit per drive letter, bit 0 for A:, so C:, S: and Z: together are bits 2, 18 and
// 25. The current disk is asked for only because the call delivers both, and the return code is
// dropped: a failing call that writes nothing reads as 0, no drives at all.
uint32_t drive_map() {
    unsigned cur = 0;
    uint32_t map = 0;
    hfs_query_current_disk(&cur, &map);
    return map;
}
// Takes upper-case letters only: 'C' gives 1 << 2 = 4 and 'Z' gives 1 << 25. A lower-case letter
// would shift by 32 or more, which is undefined for a 32-bit value.
constexpr uint32_t bit(char letter) {
    return uint32_t(1) << (letter - 'A');
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The tests use it to tell a message said once from one that is repeated.
size_t count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t i = s.find(what); i != std::string::npos; i = s.find(what, i + 1))
        ++n;
    return n;
}

} // namespace

// ---- Choosing and making the host folder ----

using HostDirTest = TempHost;

TEST_F(HostDirTest, VariablesChooseTheFolderInOrder) {
    // The table below keeps c_str() pointers into these two strings, so they have to outlive it
    // and stay unchanged.
    const std::string mine = base + "/mine", xdg = base + "/xdg";
    struct Case {
        const char* talmo_host; // nullptr unsets
        const char* xdg_data_home;
        std::string expected;
    } const cases[] = {
        {mine.c_str(), xdg.c_str(), mine},
        {"", xdg.c_str(), xdg + "/talmo"},
        {nullptr, "", base + "/home/.local/share/talmo"},
        {nullptr, "rel/data", base + "/home/.local/share/talmo"}, // a relative XDG_DATA_HOME is invalid
    };
    // Puts the last-resort folder below the temporary directory. Without it the rows that reach
    // ~/.local/share would make a host folder in the home of whoever runs the tests.
    ScopedEnv home("HOME", (base + "/home").c_str());
    for (const Case& c : cases) {
        // Both variables are set anew for each row and put back at the end of the pass, so no row
        // sees the values of the one before. The second row shows that an empty TALMO_HOST counts
        // as unset.
        ScopedEnv e1("TALMO_HOST", c.talmo_host);
        ScopedEnv e2("XDG_DATA_HOME", c.xdg_data_home);
        load();
        EXPECT_EQ(std::string(hsys_host_dir()), c.expected);
        // The name alone could be right with nothing behind it; the drives file shows that loading
        // also made the folder there.
        EXPECT_TRUE(fs::is_regular_file(c.expected + "/drives")) << c.expected;
    }
}

TEST_F(HostDirTest, MissingFolderIsMadeWithTheDefaults) {
    // Three levels are missing, so the parents have to be made as well as the last folder.
    const std::string deep = base + "/a/b/talmo";
    ScopedEnv e("TALMO_HOST", deep.c_str());
    load();
    struct stat st {};
    ASSERT_EQ(::stat(deep.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: everything for the
    // owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(read(deep + "/drive_c/CONFIG.SYS"), "SWAPPATH=S:\\\r\nSET DPATH=C:\\VEM\r\n");
    EXPECT_TRUE(fs::is_directory(deep + "/drive_c/VEM"));
    EXPECT_TRUE(fs::is_empty(deep + "/drive_c/VEM"));
    const std::string drives = read(deep + "/drives");
    // The leading newline pins "C:" to the start of a line, and searching for the four lines as
    // one string also checks their order and that nothing stands between them.
    EXPECT_NE(drives.find("\nC: drive_c\nS: swap\nZ: /\nboot C:\n"), std::string::npos);
    EXPECT_NE(drives.find("# "), std::string::npos); // explains itself

    EXPECT_EQ(drive_map(), bit('C') | bit('S') | bit('Z'));
    uint32_t boot = 0;
    EXPECT_EQ(hsys_boot_drive(&boot), 0);
    // Boot drives are numbered from 1 for A:, so C: is 3 here while its bit in the drive map is
    // bit 2.
    EXPECT_EQ(boot, 3u);
}

TEST_F(HostDirTest, ExistingFolderIsLeftAsItIs) {
    // Only the empty folder exists, with neither drives nor drive_c. Defaults are written for a
    // folder that loading makes itself, not for one it finds.
    mkdir("host");
    testing::internal::CaptureStderr();
    load();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::is_empty(host));
    // No drives file: the default map, whose C: folder is missing here.
    EXPECT_NE(err.find("drive C: folder " + host + "/drive_c does not exist; entry ignored"),
              std::string::npos)
        << err;
    EXPECT_EQ(drive_map(), bit('S') | bit('Z'));
    uint32_t boot = 0;
    EXPECT_EQ(hsys_boot_drive(&boot), 0);
    EXPECT_EQ(boot, 26u); // the lowest folder drive when C: is not one
}

// What stands at the host folder's place, or the drive map's, is said when it is no folder or
// no map: the default map that follows is never a silent surprise.
TEST_F(HostDirTest, AHostFolderThatIsNotOneIsSaidAsWhatItIs) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string line;
    } const cases[] = {
        {"dangling symbolic link", [&](const std::string& p) { fs::create_symlink(base + "/gone", p); },
         ": the host folder is a symbolic link to " + base +
             "/gone, which does not exist; nothing is made there"},
        {"regular file", [&](const std::string& p) { std::ofstream(p) << "x"; },
         ": the host folder is a regular file, not a folder"},
        {"folder without a map", [&](const std::string& p) { fs::create_directory(p); },
         "/drives: does not exist; the default drive map is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each row a path of its own from the first four letters and the row index: "dang0",
        // "regu1", "fold2". The subtraction yields the index because c refers to the array
        // element, not to a copy.
        const std::string dir = base + "/" + std::string(c.what).substr(0, 4) + std::to_string(&c - cases);
        c.make(dir);
        ScopedEnv e("TALMO_HOST", dir.c_str());
        testing::internal::CaptureStderr();
        load();
        const std::string err = testing::internal::GetCapturedStderr();
        // The prefix, path and final newline make this a match of the whole line, so extra words
        // at its end would fail the test as well.
        EXPECT_EQ(count(err, "talmo: " + dir + c.line + "\n"), 1u) << err;
        // exists() follows links and is false for a dangling one, so the link itself has to be
        // asked about first.
        EXPECT_TRUE(fs::is_symlink(dir) || fs::exists(dir)) << "left as it was";
    }
}

// A host folder that cannot be made is said with the reason of the folder that failed, not
// with the "No such file or directory" of the last step.
TEST_F(HostDirTest, AHostFolderThatCannotBeMadeSaysWhy) {
    mkdir("ro");
    const std::string dir = base + "/ro/sub/talmo";
    const testsupport::NamespaceOutcome outcome = testsupport::InNamespaces([&]() -> std::string {
        const std::string ro = base + "/ro";
        // Two calls are needed: Linux ignores the read-only flag while a bind mount is being made
        // and applies it only on a remount. A read-only mount also stops root, which permission
        // bits would not.
        if (::mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return std::string("mount: ") + std::strerror(errno);
        ::setenv("TALMO_HOST", dir.c_str(), 1);
        testing::internal::CaptureStderr();
        hsys_reload_for_tests();
        return testing::internal::GetCapturedStderr();
    });
    if (!outcome.ran) GTEST_SKIP() << "no user and mount namespaces here: " << outcome.text;
    // The path named is ro/sub, the first folder that could not be made, and not the full
    // ro/sub/talmo that was asked for.
    EXPECT_NE(outcome.text.find("talmo: " + dir + ": cannot make the host folder: cannot make " + base +
                                "/ro/sub: Read-only file system\n"),
              std::string::npos)
        << outcome.text;
    EXPECT_EQ(outcome.text.find("No such file"), std::string::npos) << outcome.text;
}

// ---- The drive map ----

using DriveMapTest = TempHost;

TEST_F(DriveMapTest, EntryInErrorWarnsOnceAndIsIgnored) {
    mkdir("host/other");
    // Each text holds exactly one entry in error. The line number counts from 1 and includes
    // comments and blank lines, which is why the Q: row expects 4. With two boot lines the first
    // one stands, so that row boots from D:, drive 4, although C: is mapped too.
    struct Case {
        const char* text;
        unsigned line;
        const char* message;
        uint32_t map;
        uint32_t boot;
    } const cases[] = {
        {"C: drive_c\nthis is not an entry\nZ: /\n", 2, "line not understood", bit('C') | bit('Z'), 3},
        {"C: drive_c\nboot\n", 2, "line not understood", bit('C'), 3},
        {"C: drive_c\n c: other  # again\n", 2, "drive C: given twice; entry ignored", bit('C'), 3},
        {"C: drive_c\n# note\n\nQ: /nope/x\n", 4, "drive Q: folder /nope/x does not exist; entry ignored",
         bit('C'), 3},
        {"C: drive_c\nD: drives\n", 2, "is not a folder; entry ignored", bit('C'), 3},
        // A drive whose folder is missing is free for a later line.
        {"C: drive_c\nD: /nope/x\nd: other\n", 2, "drive D: folder /nope/x does not exist; entry ignored",
         bit('C') | bit('D'), 3},
        {"D: other\nC: drive_c\nboot d:\nboot C:\n", 4, "boot drive given twice; entry ignored",
         bit('C') | bit('D'), 4},
        {"C: drive_c\nS: swap meminfo\nboot S:\n", 3, "boot drive S: is not a folder drive",
         bit('C') | bit('S'), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("host/drives", c.text);
        write("host/meminfo", "SwapTotal: 8 kB\nSwapFree: 4 kB\n");
        mkdir("host/drive_c");
        testing::internal::CaptureStderr();
        load();
        const std::string err = testing::internal::GetCapturedStderr();
        // Counting the prefix catches a second message of any wording, such as one that a bad
        // entry might cause further on.
        EXPECT_EQ(count(err, "talmo: "), 1u) << err;
        EXPECT_NE(err.find("talmo: " + host + "/drives:" + std::to_string(c.line) + ": "), std::string::npos)
            << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(drive_map(), c.map);
        uint32_t boot = 0;
        hsys_boot_drive(&boot);
        EXPECT_EQ(boot, c.boot);
    }
}

// A map of garbage says 20 things and counts the rest; what it echoes of a line is short and
// carries no control bytes to the terminal.
TEST_F(DriveMapTest, WarningsAreCappedAndEchoesCut) {
    mkdir("host/drive_c");
    // Appends the given number of lines that are no entries. The text before them supplies a valid
    // C: line, so a usable map remains to be checked at the end.
    const auto garbage = [](std::string text, int lines) {
        for (int i = 0; i < lines; ++i)
            text += "?\n";
        return text;
    };
    // Twenty warnings are printed and the rest counted: 500000 bad lines leave 499980. In the
    // second row the Q: line is in error too, so 49001 - 20 = 48981. Its echoed path is cut to 100
    // characters, host folder and slash included, before the dots; the x count is therefore 100 -
    // host.size() - 1, which needs a host path shorter than 100 characters.
    struct Case {
        std::string text;
        std::string first; // the start of the first warning
        std::string count; // the last line
    } const cases[] = {
        {garbage("C: drive_c\n", 500000), ":2: line not understood", "499980 more lines in error ignored"},
        {garbage("C: drive_c\nQ: " + std::string(900000, 'x') + "\x1b[31m\n", 49000),
         ":2: drive Q: folder " + host + "/" + std::string(100 - host.size() - 1, 'x') +
             "...: File name too long; entry ignored\n",
         "48981 more lines in error ignored"},
    };
    for (const Case& c : cases) {
        write("host/drives", c.text);
        testing::internal::CaptureStderr();
        load();
        const std::string err = testing::internal::GetCapturedStderr();
        // Twenty warnings and the closing count, one line each.
        EXPECT_EQ(count(err, "\n"), 21u);
        // rfind with position 0 can match only at the very start, so this is a "starts with" test
        // that does not search the whole output.
        EXPECT_EQ(err.rfind("talmo: " + host + "/drives" + c.first, 0), 0u) << err.substr(0, 300);
        EXPECT_NE(err.find("talmo: " + host + "/drives: " + c.count + "\n"), std::string::npos)
            << err.substr(err.size() > 300 ? err.size() - 300 : 0);
        EXPECT_EQ(err.find('\x1b'), std::string::npos);
        EXPECT_EQ(drive_map(), bit('C'));
    }
}

TEST_F(DriveMapTest, FormsCommentsAndTargets) {
    // The target folders have to exist before the map is loaded, since an entry whose folder is
    // missing is ignored.
    mkdir("host/data");
    mkdir("elsewhere");
    // Mixes what a hand-edited map may hold: blanks and a tab around the fields, a CR before the
    // line feed, lower-case drive letters, an upper-case SWAP, a relative folder and an absolute
    // one.
    const std::string text = "# a map\n"
                             "  d:   data   # trailing comment\r\n"
                             "\n"
                             "E:\t" +
                             base +
                             "/elsewhere\n"
                             "s: SWAP meminfo\n"
                             "T: swap\n";
    make_host(text);
    EXPECT_EQ(drive_map(), bit('D') | bit('E') | bit('S') | bit('T'));
    uint32_t boot = 0;
    EXPECT_EQ(hsys_boot_drive(&boot), 0);
    EXPECT_EQ(boot, 4u); // no boot line and no C:: the lowest folder drive

    char native[512];
    ASSERT_EQ(hfs_resolve("D:\\x", native, sizeof native), 0);
    EXPECT_EQ(std::string(native), host + "/data/x");
    // The root of a drive resolves to the folder itself, without a slash at the end.
    ASSERT_EQ(hfs_resolve("e:\\", native, sizeof native), 0);
    EXPECT_EQ(std::string(native), base + "/elsewhere");

    // S: reads the fixture next to the map, T: the system's own file.
    HfAllocInfo s{}, t{};
    // Drives are numbered from 1 here as well: 19 is S: and 20 is T:.
    ASSERT_EQ(hfs_query_alloc(19, &s), 0);
    // The fixture gives kilobytes and a unit is 4 kB, so 2097148 kB make 524287 units. For T: only
    // the return code is checked, as its numbers depend on the machine.
    EXPECT_EQ(s.total_units, 2097148u / 4);
    EXPECT_EQ(hfs_query_alloc(20, &t), 0);
}

TEST_F(DriveMapTest, NoFolderDriveMeansNoBootDrive) {
    testing::internal::CaptureStderr();
    make_host("S: swap meminfo\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "talmo: " + host +
                  "/drives: no folder drive is mapped, so there is no boot drive and no CONFIG.SYS\n");
    // Starts at a value that is not expected back, so the 0 below proves that the call wrote it
    // despite the error.
    uint32_t boot = 7;
    EXPECT_EQ(hsys_boot_drive(&boot), HFS_ERR_INVALID_DRIVE);
    EXPECT_EQ(boot, 0u);
    char buf[64];
    // The process environment is asked before CONFIG.SYS, so a DPATH inherited from the shell
    // would answer in its place.
    ScopedEnv e("DPATH", nullptr);
    EXPECT_EQ(hsys_getenv("DPATH", buf, sizeof buf), HFS_ERR_NOT_FOUND);
}

// ---- Environment values ----

using GetenvTest = TempHost;

TEST_F(GetenvTest, ProcessFirstThenConfigSysSetLines) {
    make_host(hostfix::k_map);
    write("host/drive_c/config.sys", // found whatever the case of its name
          "REM not a SET line\r\n"
          "SETX=1\r\n"
          "SET DPATH=C:\\VEM;C:\\DATA\r\n"
          "  set \t Spaced  =  kept blanks\r\n"
          "SET dpath=second\r\n"
          "SET EMPTY=\r\n"
          "SET LAST=no newline");
    ScopedEnv unset1("DPATH", nullptr);
    ScopedEnv unset2("SPACED", nullptr);
    ScopedEnv mine("TALMO_TEST_PROCESS_VALUE", "from process");
    // The rows follow from the file above: names match in any case, the first of two SET lines for
    // a name wins, and blanks around the name are dropped while those after the equals sign are
    // kept. SETX=1 is no SET line because no blank follows SET. An empty value is found, with rc
    // 0, which tells it from a missing one.
    struct Case {
        const char* name;
        int rc;
        const char* value;
    } const cases[] = {
        {"DPATH", 0, "C:\\VEM;C:\\DATA"},    {"dPath", 0, "C:\\VEM;C:\\DATA"},
        {"SPACED", 0, "  kept blanks"},      {"EMPTY", 0, ""},
        {"LAST", 0, "no newline"},           {"SETX", HFS_ERR_NOT_FOUND, ""},
        {"NOWHERE", HFS_ERR_NOT_FOUND, ""},  {"TALMO_TEST_PROCESS_VALUE", 0, "from process"},
        {"", HFS_ERR_INVALID_PARAMETER, ""}, {"A=B", HFS_ERR_INVALID_PARAMETER, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand so that the failing rows show the buffer being emptied, not merely
        // left alone.
        char buf[64] = "junk";
        EXPECT_EQ(hsys_getenv(c.name, buf, sizeof buf), c.rc) << c.name;
        EXPECT_STREQ(buf, c.value) << c.name;
    }
}

TEST_F(GetenvTest, ProcessValueHidesConfigSysAndBufferLimits) {
    make_host(hostfix::k_map);
    write("host/drive_c/CONFIG.SYS", "SET DPATH=C:\\VEM\r\n");
    {
        // Lives only to the end of this block; the checks after it need DPATH gone from the
        // process again.
        ScopedEnv e("DPATH", "D:\\MINE");
        char buf[16];
        ASSERT_EQ(hsys_getenv("DPATH", buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "D:\\MINE");
    }
    ScopedEnv e("DPATH", nullptr);
    char buf[8] = "1234567"; // "C:\VEM" needs 7 bytes
    // With a size of 6 the call may touch buf[0] to buf[5] only, so the '7' in buf[6] serves as
    // the guard byte.
    EXPECT_EQ(hsys_getenv("DPATH", buf, 6), HFS_ERR_BUFFER_OVERFLOW);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(buf[6], '7'); // nothing written past cb
    // Six characters and the terminator fill the 7 bytes exactly, the smallest size that succeeds.
    EXPECT_EQ(hsys_getenv("DPATH", buf, 7), 0);
    EXPECT_STREQ(buf, "C:\\VEM");
}

// ---- Country separators ----

TEST(Separators, MultiByteFormsBecomeOneByte) {
    // The decimal separator is settled first and the thousands separator gives way to it: "," with
    // "," becomes '.' and ','. A missing or unusable thousands separator becomes whichever of
    // comma and period the decimal one leaves free, and an unusable decimal separator becomes '.'.
    struct Case {
        const char* thousands;
        const char* decimal;
        char t, d;
    } const cases[] = {
        {",", ".", ',', '.'},
        {".", ",", '.', ','},
        {"", ".", ',', '.'},
        {"", ",", '.', ','},
        {" ", ",", ' ', ','},
        {"\xC2\xA0", ",", ' ', ','},        // U+00A0
        {"\xE2\x80\xAF", ",", ' ', ','},    // U+202F
        {"\xE2\x80\x89", ".", ' ', '.'},    // U+2009
        {"\xE2\x80\x87", ".", ' ', '.'},    // U+2007
        {"\xA0", ",", ' ', ','},            // 8-bit no-break space
        {"\xE2\x80\x99", ".", '\'', '.'},   // U+2019
        {"\xCA\xBC", ".", '\'', '.'},       // U+02BC
        {"\xD9\xAC", "\xD9\xAB", ',', '.'}, // Arabic separators: the plain fallbacks
        {"\xD9\xAC", ",", '.', ','},
        {"\xE9", "\x01", ',', '.'}, // a stray high byte, a control byte
        {".", ".", ',', '.'},       // never the same byte
        {",", ",", '.', ','},
    };
    for (const Case& c : cases) {
        char t = 0, d = 0;
        hsys_detail::map_separators(c.thousands, c.decimal, &t, &d);
        EXPECT_EQ(t, c.t) << testing::PrintToString(c.thousands);
        EXPECT_EQ(d, c.d) << testing::PrintToString(c.thousands);
    }
}

// The separators of one locale, asked in a child process: glibc keeps the LOCPATH strings of
// the locales it loads for the life of the process, which the leak checker would report.
std::string separators_in_child(const char* locale) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::setenv("LC_ALL", locale, 1);
        // The placeholders show up in the answer if the call leaves a separator unwritten.
        char out[3] = {'?', '?', '?'};
        // Turns the return code into one character, '0' for success, so that the whole answer is
        // three bytes.
        out[0] = char('0' + hsys_country_separators(&out[1], &out[2]));
        // A null locale only asks for the current name. A process starts in "C", so any other name
        // means that the call changed the locale of its caller.
        const bool same = std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C") == 0;
        // A single byte is the sign that the locale changed; the parent accepts nothing but three.
        // So small a write to a pipe is atomic, so one read gets the whole answer.
        const ssize_t n = ::write(fds[1], out, same ? 3 : 1);
        // Leaves without running exit handlers or flushing the stdio buffers copied from the test
        // process, which would otherwise run or print twice.
        std::_Exit(n > 0 ? 0 : 1);
    }
    ::close(fds[1]);
    char got[3] = {};
    // The parent has closed its own write end, so a child that dies without answering gives end of
    // file here instead of a read that blocks for good. A failed fork counts as no answer.
    const ssize_t n = pid > 0 ? ::read(fds[0], got, 3) : 0;
    ::close(fds[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    if (n != 3) return "no answer, or the process locale changed";
    return std::string("rc ") + got[0] + " [" + got[1] + "] [" + got[2] + "]";
}

TEST(Separators, FromTheUsersLocale) {
    struct Case {
        const char* locale;
        const char* expected;
    } const cases[] = {
        {"C", "rc 0 [,] [.]"},           {"en_US.UTF-8", "rc 0 [,] [.]"},
        {"de_DE.UTF-8", "rc 0 [.] [,]"}, {"fr_FR.UTF-8", "rc 0 [ ] [,]"}, // U+202F in glibc
        {"de_CH.UTF-8", "rc 0 ['] [.]"},                                  // U+2019 in glibc
    };
    // May be null, in which case LOCPATH is unset below and only the "C" row runs.
    const char* dir = std::getenv("TALMO_TEST_LOCALES");
    ScopedEnv path("LOCPATH", dir);
    ScopedEnv lang("LANG", "C");
    ScopedEnv numeric("LC_NUMERIC", nullptr);
    int ran = 0;
    for (const Case& c : cases) {
        // "C" is built into the library and needs no folder. A missing locale is passed over here
        // because it says nothing about the code under test.
        if (std::strcmp(c.locale, "C") != 0 && (dir == nullptr || !fs::exists(fs::path(dir) / c.locale)))
            continue;
        EXPECT_EQ(separators_in_child(c.locale), c.expected) << c.locale;
        ++ran;
    }
    // Five is the number of rows in the table, so it has to change with them. The rows that could
    // run have been checked by this point.
    if (ran < 5)
        GTEST_SKIP() << "locales missing: set TALMO_TEST_LOCALES to a folder made with "
                        "`localedef -i de_DE -f UTF-8 DIR/de_DE.UTF-8` (and en_US, fr_FR, de_CH)";
}

TEST(Separators, UnknownLocaleFallsBackAndSaysSo) {
    // LC_ALL outranks LC_NUMERIC and LANG, so the unknown name is used whatever the other two say.
    ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
    // Zero is no valid answer, so the checks below show that both fallbacks are written even
    // though the call reports an error.
    char t = 0, d = 0;
    EXPECT_EQ(hsys_country_separators(&t, &d), HFS_ERR_NOT_FOUND);
    EXPECT_EQ(t, ',');
    EXPECT_EQ(d, '.');
    EXPECT_EQ(hsys_country_separators(nullptr, &d), HFS_ERR_INVALID_PARAMETER);
}
