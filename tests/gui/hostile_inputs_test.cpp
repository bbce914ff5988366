// The program fed hostile inputs: sources that block or never end, damaged ones, refused
// folders. It never hangs, and its last words name the file and what is wrong with it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "monitor_session.h"
#include "scoped_env.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::FixtureHost;
using testsupport::MonitorSession;
using testsupport::ScopedEnv;
using testsupport::TempDir;
namespace fs = std::filesystem;

// A FIFO with no writer, or /dev/zero, in the place of the swap drive's file or of CONFIG.SYS:
// the swap file counts as missing, so the program ends with status 1 and says why, instead of
// freezing its window, blocking before it has one, or reading for ever.
TEST(HostileSources, ABlockingOrEndlessSourceEndsTheProgramWithItsReason) {
    struct Case {
        const char* what;
        const char* file; // in the host folder
        bool fifo;        // else a link to /dev/zero
        std::string line; // the last line, after the host folder's path
    } const cases[] = {
        {"swap source FIFO", "meminfo", true,
         "talmo: the swap file S:\\SWAPPER.DAT cannot be found: HOST/meminfo: it is a FIFO, not a regular "
         "file; "
         "ending\n"},
        {"swap source /dev/zero", "meminfo", false,
         "talmo: the swap file S:\\SWAPPER.DAT cannot be found: HOST/meminfo: it is a device, not a regular "
         "file; ending\n"},
        {"CONFIG.SYS FIFO", "drive_c/CONFIG.SYS", true,
         "talmo: there is no swap file to watch: C:\\CONFIG.SYS is a FIFO, not a regular file, so the swap "
         "file's folder is unknown; ending\n"},
        {"CONFIG.SYS /dev/zero", "drive_c/CONFIG.SYS", false,
         "talmo: there is no swap file to watch: C:\\CONFIG.SYS is a device, not a regular file, so the swap "
         "file's folder is unknown; ending\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureHost host("S:\\");
        const std::string path = host.root() + "/" + c.file;
        fs::remove(path);
        if (c.fifo)
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else
            fs::create_symlink("/dev/zero", path);
        TempDir cwd;
        ChildProcess::Options o;
        o.args = {"h"};
        o.env["TALMO_HOST"] = host.root();
        o.cwd = cwd.path();
        ChildProcess p(std::string(TALMO_BIN_DIR) + "/talmo", o);
        const std::optional<int> status = p.Wait(20s);
        ASSERT_TRUE(status.has_value()) << "still running: " << p.Stderr();
        EXPECT_EQ(*status, 1);
        std::string expected = c.line;
        if (const size_t at = expected.find("HOST"); at != std::string::npos)
            expected.replace(at, 4, host.root());
        const std::string err = p.Stderr();
        ASSERT_GE(err.size(), expected.size()) << err;
        EXPECT_EQ(err.substr(err.size() - expected.size()), expected) << err;
    }
}

// What ends the program for want of the swap file names the file, the line and the problem.
TEST(HostileSources, TheLastLineNamesTheDamage) {
    struct Case {
        const char* what;
        std::string drives;  // "" keeps the fixture's map
        std::string meminfo; // the swap drive's file
        std::string line;    // HOST stands for the host folder
    } const cases[] = {
        {"negative", "", "MemTotal: 1 kB\nSwapTotal: -5 kB\nSwapFree: 1 kB\n",
         "talmo: the swap file S:\\SWAPPER.DAT cannot be found: HOST/meminfo:2: SwapTotal is negative; "
         "ending\n"},
        {"unit", "", "SwapTotal: 5 kB\nSwapFree: 1 MB\n",
         "talmo: the swap file S:\\SWAPPER.DAT cannot be found: HOST/meminfo:2: SwapFree is given in \"MB\", "
         "not "
         "in kB; ending\n"},
        {"missing", "", "SwapTotal: 5 kB\n",
         "talmo: the swap file S:\\SWAPPER.DAT cannot be found: HOST/meminfo: no SwapFree line; ending\n"},
        {"empty drive map", "\n", "",
         "talmo: there is no swap file to watch: there is no boot drive (the drive map HOST/drives maps no "
         "folder drive), so no CONFIG.SYS names the swap file's folder; ending\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureHost host("S:\\");
        if (!c.drives.empty()) host.Write("drives", c.drives);
        host.Write("meminfo", c.meminfo);
        hsys_reload_for_tests();
        testing::internal::CaptureStderr();
        int status = -1;
        {
            MonitorSession s;
            ASSERT_TRUE(s.started());
            EXPECT_TRUE(s.Pump([&] { return s.loop_ended(); }, 10s));
            status = s.End();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        std::string expected = c.line;
        expected.replace(expected.find("HOST"), 4, host.root());
        EXPECT_NE(err.find(expected), std::string::npos) << err;
    }
}

// A CONFIG.SYS without a SWAPPATH line: the swap file is looked for in the root of the boot
// drive, and when it is not there the last line says that CONFIG.SYS, named with its place,
// has no such line.
TEST(HostileSources, WithoutASwapPathLineTheLastLineSaysSo) {
    struct Case {
        const char* what;
        std::string config;
    } const cases[] = {
        {"only a SET line", "SET DPATH=C:\\VEM\r\n"},
        {"empty", ""},
        {"a SWAPPATH line that does not count", "REM SWAPPATH=D:\\\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureHost host;
        host.Write("drive_c/CONFIG.SYS", c.config);
        hsys_reload_for_tests();
        testing::internal::CaptureStderr();
        int status = -1;
        {
            MonitorSession s;
            ASSERT_TRUE(s.started());
            EXPECT_TRUE(s.Pump([&] { return s.loop_ended(); }, 10s));
            status = s.End();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1);
        const std::string line =
            "talmo: the swap file C:\\SWAPPER.DAT cannot be found: C:\\CONFIG.SYS (" + host.root() +
            "/drive_c/CONFIG.SYS) has no SWAPPATH line, so the swap file is looked for in "
            "the root of C:; ending\n";
        ASSERT_GE(err.size(), line.size()) << err;
        EXPECT_EQ(err.substr(err.size() - line.size()), line) << err;
    }
}

// A sparse CONFIG.SYS of 1 GiB with its SET and SWAPPATH lines at the end is refused with its
// size before the window is made, so nothing waits for it: the program goes on with the swap
// file in the root of the boot drive, its window is drawn, and SIGTERM ends it at once (status
// 0: it had not ended for want of a swap file).
TEST(HostileSources, AHugeConfigSysIsRefusedWithItsSizeAndHoldsNothingUp) {
    testsupport::XDisplay x;
    ASSERT_TRUE(x.ok()) << "this test needs an X display";
    FixtureHost host;
    const std::string config = host.root() + "/drive_c/CONFIG.SYS";
    const std::string tail = "\r\nSET DPATH=C:\\VEM\r\nSWAPPATH=D:\\\r\n";
    const uint64_t size = uint64_t(1) << 30;
    {
        std::ofstream out(config, std::ios::binary | std::ios::trunc);
        out.seekp(std::streamoff(size - tail.size()));
        out << tail;
    }
    ASSERT_EQ(fs::file_size(config), size);
    std::ofstream(host.root() + "/drive_c/SWAPPER.DAT") << "swap";
    TempDir cwd;
    ChildProcess::Options o;
    o.args = {"h"};
    o.env["TALMO_HOST"] = host.root();
    o.cwd = cwd.path();
    const auto started = std::chrono::steady_clock::now();
    ChildProcess p(std::string(TALMO_BIN_DIR) + "/talmo", o);
    std::optional<Window> w;
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return (w = x.FindWindow(p.pid())).has_value() || !p.Running(); }, 15s));
    ASSERT_TRUE(w) << p.Stderr();
    // Painted: the digits of the 4 bytes stand out from the background.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            const testsupport::XPixels px = x.Pixels(*w);
            return std::any_of(px.rgb.begin(), px.rgb.end(), [&](uint32_t c) { return c != px.rgb.front(); });
        },
        10s))
        << p.Stderr();
    testing::Test::RecordProperty("ms_from_start_to_painted",
                                  static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       std::chrono::steady_clock::now() - started)
                                                       .count()));
    const auto sent = std::chrono::steady_clock::now();
    p.Signal(SIGTERM);
    const std::optional<int> status = p.Wait(10s);
    const auto took = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(status.has_value()) << "still running: " << p.Stderr();
    EXPECT_EQ(*status, 0);
    EXPECT_LT(took, 1s);
    EXPECT_EQ(p.Stderr(), "talmo: " + config +
                              ": it is 1073741824 bytes, more than the 1 MiB a CONFIG.SYS may "
                              "have; none of its lines is read\n");
}

// A folder of semaphore names that is refused is not taken for a second running copy.
TEST(HostileSources, ARefusedFolderOfNamesIsSaidAsSuch) {
    FixtureHost host;
    TempDir names, cwd;
    const std::string folder = names.path() + "/talmo";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    ScopedEnv runtime("XDG_RUNTIME_DIR", names.path());
    testsupport::ScopedCwd inCwd(cwd.path());
    ASSERT_TRUE(inCwd.ok());
    testing::internal::CaptureStderr();
    {
        MonitorSession s(SWITCHES{1, 0, 0});
        ASSERT_TRUE(s.started());
        s.Pump([] { return false; }, 500ms);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        err.find("talmo: " + folder +
                 ": the folder of semaphore names can be written by others (mode 0777); it is not used\n"),
        std::string::npos)
        << err;
    EXPECT_NE(
        err.find("talmo: the activity log's event has no folder for its name (see above); this copy does "
                 "not log\n"),
        std::string::npos)
        << err;
    EXPECT_EQ(err.find("another running copy"), std::string::npos) << err;
}

} // namespace
