// The spill to a slower swap area as a user meets it: a normal desktop notice on a session bus
// of the test's own, once, when the first area is full and the next starts to fill.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "child_process.h"
#include "default_options.h"
#include "profile_text.h"
#include "session_bus.h"
#include "talmo_program.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::NotifyCall;
using testsupport::SessionBus;
using testsupport::TempDir;
using testsupport::WaitFor;
namespace fs = std::filesystem;

const std::string k_trees = TALMO_SWAP_TREES;

// /proc/swaps of the zram_spill machine with the file's use in kB.
void WriteSwaps(const std::string& tree, unsigned fileUsedKb) {
    const std::string tmp = tree + "/proc/swaps.tmp";
    std::ofstream(tmp) << "Filename\tType\tSize\tUsed\tPriority\n"
                       << "/dev/zram0 partition 2097148 2097148 100\n"
                       << "/swap.img file 4194300 " << fileUsedKb << " -2\n";
    fs::rename(tmp, tree + "/proc/swaps");
}

TEST(SwapSpillNotice, IsToldOnceWhenTheFullAreaSpillsToTheNext) {
    testsupport::XDisplay x;
    ASSERT_TRUE(x.ok()) << "this test needs an X display";
    TALMO_NEED_NOTIFICATION_SERVER();
    SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer());
    ASSERT_TRUE(bus.StartRecording());

    TempDir dir;
    const std::string host = dir.path() + "/host", tree = host + "/tree";
    fs::create_directories(host + "/drive_c/VEM");
    std::ofstream(host + "/drives") << "C: drive_c\nS: swap tree\nboot C:\n";
    std::ofstream(host + "/drive_c/CONFIG.SYS") << "SWAPPATH=S:\\\r\n";
    fs::copy(k_trees + "/zram_spill", tree, fs::copy_options::recursive);
    OPTIONSREC rec = testsupport::DefaultOptions(); // notices on, as they are at first
    rec.ulInterval.Set(100);
    std::ofstream(dir.path() + "/TALMO.INI", std::ios::binary) << testsupport::ProfileText(rec);
    ChildProcess::Options o = testsupport::TalmoOptions(dir.path());
    o.env["DBUS_SESSION_BUS_ADDRESS"] = bus.address();
    ChildProcess p(testsupport::kTalmo, o);
    ASSERT_TRUE(testsupport::WaitForWindow(x, p)) << p.Stderr();
    WaitFor([] { return false; }, 300ms); // a few cycles with the file as it was

    WriteSwaps(tree, 300000); // the file fills while zram has no room
    ASSERT_TRUE(WaitFor([&] { return !bus.Notifies().empty(); }, 10s)) << p.Stderr();
    const NotifyCall n = bus.Notifies()[0];
    EXPECT_EQ(n.urgency, 1) << "normal";
    EXPECT_EQ(n.summary, "Swapping goes to the slower area");
    EXPECT_EQ(n.body, "Swap area /dev/zram0 is full: swapping now goes to /swap.img, which is slower.");
    EXPECT_NE(p.Stderr().find("swap area /dev/zram0 is full: swapping now goes to /swap.img"),
              std::string::npos);

    WriteSwaps(tree, 400000); // still filling: told once
    WaitFor([] { return false; }, 500ms);
    EXPECT_EQ(bus.Notifies().size(), 1u);
    p.Signal(SIGTERM);
    EXPECT_EQ(p.Wait(1000ms).value_or(-1), 0);
}

} // namespace
