// Dialog 600: the first save asks where to put TALMO.INI.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "monitor_session.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FixtureHost;
using testsupport::MonitorSession;

const char kDialog[] = "Where to put TALMO.INI?";

bool HasRecord(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str().find("OPTIONS = 8c00") != std::string::npos;
}

// What a user does in the dialog, done from a thread of its own while the program's thread
// runs the dialog: each step waits for the window it needs, then presses keys.
// Each step: the window it waits for, then xdotool commands run one after the other.
using Steps = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct User {
    Steps steps;
    std::vector<std::string> missed;
    void Run() {
        testsupport::XDisplay x;
        Window last = 0;
        for (const auto& step : steps) {
            // A named reference, not a structured binding: clang 14 cannot capture a binding.
            const std::string& window = step.first;
            // A dialog that opens again is a new window: the old one may not be unmapped yet.
            std::optional<Window> w;
            if (!testsupport::WaitFor(
                    [&] { return (w = x.FindWindow(getpid(), window)).has_value() && *w != last; }, 5s)) {
                missed.push_back(window);
                return;
            }
            std::string focus = "xdotool windowfocus --sync " + std::to_string(*w);
            if (std::system(focus.c_str()) != 0) missed.push_back(focus);
            last = *w;
            for (const std::string& k : step.second) {
                std::string cmd = "xdotool " + k;
                if (std::system(cmd.c_str()) != 0) missed.push_back(cmd);
            }
        }
    }
};

// Types a new folder into the entry field in place of what it holds, then presses Enter.
std::vector<std::string> Typed(const std::string& folder) {
    std::string erase = "key End";
    for (int i = 0; i < 12; i++)
        erase += " BackSpace";
    std::vector<std::string> keys{erase};
    if (!folder.empty()) keys.push_back("type --delay 5 '" + folder + "'");
    keys.push_back("key Return");
    return keys;
}
const std::vector<std::string> kEnter{"key Return"}, kEscape{"key Escape"};

class IniDialog : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(host.root() + "/drive_d/CFG");
        std::filesystem::create_directories(host.root() + "/drive_d/work");
        // The current directory is on drive D:, so that "\" means the root of D:.
        ASSERT_TRUE(inCwd.emplace(host.root() + "/drive_d/work").ok());
    }

    // Sends the save request while the user acts, with a record for what it comes to (as the
    // Save page does) or none; true when every step found its window.
    bool SaveWith(MonitorSession& s, Steps steps, SAVERESULT* result = nullptr) {
        User user{std::move(steps), {}};
        std::thread t([&] { user.Run(); });
        hwin_send(s.client(), UM_SAVEOPTIONS, reinterpret_cast<HwParam>(result), 0);
        s.Pump([] { return false; }, 300ms); // the save posted by the dialog runs here
        t.join();
        for (auto& m : user.missed)
            ADD_FAILURE() << "not found or failed: " << m;
        return user.missed.empty();
    }
    std::string D(const std::string& rel) { return host.root() + "/drive_d/" + rel; }

    FixtureHost host;
    std::optional<testsupport::ScopedCwd> inCwd;
};

TEST_F(IniDialog, EnterTakesTheProposedFolderOnTheBootDrive) {
    MonitorSession s;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(SaveWith(s, Steps{{kDialog, kEnter}}));
    EXPECT_TRUE(HasRecord(host.root() + "/drive_c/VEM/TALMO.INI"));
    testsupport::XDisplay x;
    EXPECT_FALSE(x.FindWindow(getpid(), kDialog)) << "C:\\VEM is in DPATH: the second save asks nothing";
}

// A folder outside DPATH: the file is written there, then the save that follows cannot find it
// and asks again; Cancel ends that.
TEST_F(IniDialog, WithOrWithoutTheBackslashAndAskingAgainOutsideDpath) {
    for (const char* typed : {"D:\\CFG", "D:\\CFG\\"}) {
        SCOPED_TRACE(typed);
        std::filesystem::remove(D("CFG/TALMO.INI"));
        MonitorSession s;
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(SaveWith(s, Steps{{kDialog, Typed(typed)}, {kDialog, kEscape}}));
        EXPECT_TRUE(HasRecord(D("CFG/TALMO.INI")));
    }
}

TEST_F(IniDialog, AnEmptyEntryMeansTheRootOfTheCurrentDrive) {
    MonitorSession s;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(SaveWith(s, Steps{{kDialog, Typed("")}, {kDialog, kEscape}}));
    EXPECT_TRUE(HasRecord(D("TALMO.INI")));
}

TEST_F(IniDialog, CancelWritesNothing) {
    MonitorSession s;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(SaveWith(s, Steps{{kDialog, kEscape}}));
    EXPECT_FALSE(std::filesystem::exists(host.root() + "/drive_c/VEM/TALMO.INI"));
}

// A folder that does not exist: a message names the path and the reason, and the dialog stays
// open for another try.
TEST_F(IniDialog, AFailedWriteIsReportedAndTheDialogStaysOpen) {
    MonitorSession s;
    ASSERT_TRUE(s.started());
    ASSERT_TRUE(SaveWith(s, Steps{{kDialog, Typed("D:\\NOPE")},
                                  {"Settings not saved", kEnter},
                                  {kDialog, Typed("D:\\CFG")},
                                  {kDialog, kEscape}}));
    EXPECT_TRUE(HasRecord(D("CFG/TALMO.INI")));
    EXPECT_FALSE(std::filesystem::exists(D("NOPE")));
}

// Another process keeps the folder of TALMO.INI locked (flock -x): the program starts all the
// same, and a save ends in a message box instead of a frozen window; once the lock goes, the
// next save writes.
TEST_F(IniDialog, AFolderLockedByAnotherProcessMakesTheSaveSayItIsBusy) {
    const std::string vem = host.root() + "/drive_c/VEM";
    std::ofstream(vem + "/TALMO.INI") << "";
    const int holder = open(vem.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    testing::internal::CaptureStderr();
    {
        MonitorSession s;
        ASSERT_TRUE(s.started());
        ASSERT_TRUE(SaveWith(s, Steps{{"Settings not saved", kEnter}}));
        EXPECT_FALSE(HasRecord(vem + "/TALMO.INI"));
        close(holder);
        hwin_send(s.client(), UM_SAVEOPTIONS, 0, 0);
        EXPECT_TRUE(HasRecord(vem + "/TALMO.INI"));
    }
    testing::internal::GetCapturedStderr();
}

// What the Save page is told: where the settings went, as a file on disk and as a drive path,
// or why they did not.
TEST_F(IniDialog, ASaveSaysWhereItWroteOrWhyNot) {
    const std::string vem = host.root() + "/drive_c/VEM";
    struct Case {
        const char* what;
        bool existing; // TALMO.INI in C:\VEM before the save
        Steps steps;
        BOOL32 saved;
        std::string text;
    };
    const std::string there = "Saved in " + vem + "/TALMO.INI (C:\\VEM\\TALMO.INI).";
    const Case cases[] = {
        {"found along DPATH", true, {}, 1, there},
        {"asked where, and Enter", false, {{kDialog, kEnter}}, 1, there},
        {"asked where, and Cancel",
         false,
         {{kDialog, kEscape}},
         0,
         "Not saved: no folder was chosen for TALMO.INI."},
        {"a folder that does not exist, then Cancel",
         false,
         {{kDialog, Typed("D:\\NOPE")}, {"Settings not saved", kEnter}, {kDialog, kEscape}},
         0,
         "Not saved in D:\\NOPE\\TALMO.INI: cannot create " + D("NOPE/TALMO.INI") +
             ": No such file or directory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(vem + "/TALMO.INI");
        if (c.existing) std::ofstream(vem + "/TALMO.INI") << "";
        MonitorSession s;
        ASSERT_TRUE(s.started());
        SAVERESULT result{};
        ASSERT_TRUE(SaveWith(s, c.steps, &result));
        EXPECT_EQ(result.fSaved, c.saved);
        EXPECT_EQ(std::string(result.szText), c.text);
    }
}

// Dark pixels of a picture: the text it shows.
long Ink(const testsupport::XPixels& p) {
    long n = 0;
    for (uint32_t c : p.rgb)
        n += (c >> 16 & 0xFF) < 0x80 && (c >> 8 & 0xFF) < 0x80 && (c & 0xFF) < 0x80;
    return n;
}

// Under the field the dialog shows the folder on disk that the typed drive path stands for, and
// follows the typing: a folder that does not exist says so, which takes far more text than
// the letter typed into the field.
TEST_F(IniDialog, TheFolderOnDiskFollowsWhatIsTyped) {
    MonitorSession s;
    ASSERT_TRUE(s.started());
    std::vector<long> ink;
    std::string missed;
    std::thread user([&] {
        testsupport::XDisplay x;
        std::optional<Window> w;
        if (!testsupport::WaitFor([&] { return (w = x.FindWindow(getpid(), kDialog)).has_value(); }, 5s)) {
            missed = "no dialog";
            return;
        }
        auto look = [&] { // what shows of it: on a small screen it reaches past the edge
            testsupport::XPixels last, now = x.VisiblePixels(*w);
            for (int i = 0; i < 20 && !(now == last); ++i) {
                std::this_thread::sleep_for(60ms);
                last = std::exchange(now, x.VisiblePixels(*w));
            }
            ink.push_back(Ink(now));
        };
        const std::string xdo = "xdotool windowfocus --sync " + std::to_string(*w) + " ";
        look(); // C:\VEM, which exists
        if (std::system((xdo + "key End type X").c_str()) != 0) missed = "xdotool";
        look(); // C:\VEMX, which does not
        if (std::system((xdo + "type X").c_str()) != 0) missed = "xdotool";
        look(); // C:\VEMXX
        if (std::system((xdo + "key Escape").c_str()) != 0) missed = "xdotool";
    });
    hwin_send(s.client(), UM_SAVEOPTIONS, 0, 0);
    user.join();
    ASSERT_EQ(missed, "");
    ASSERT_EQ(ink.size(), 3u);
    EXPECT_GT(ink[1] - ink[0], 2 * (ink[2] - ink[1]))
        << "one letter more in the field and on disk, against the words for a missing folder";
}

} // namespace
