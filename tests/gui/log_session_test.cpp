// The activity log: entries at once and on every change, appended, and one logging copy.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "monitor_session.h"
#include "talmo_program.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::FixtureHost;
using testsupport::MonitorSession;
using testsupport::TempDir;

const SWITCHES kLogging{1, 0, 0};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test logs into a folder of its own and holds the log event's name in a folder of its
// own, so that tests running side by side do not take each other's name.
class ActivityLog : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(inCwd.ok()); }
    std::string Log() { return ReadFile(cwd.path() + "/TALMO.LOG"); }

    FixtureHost host;
    TempDir cwd, names;
    testsupport::ScopedCwd inCwd{cwd.path()};
    testsupport::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", names.path()};
};

// One entry: the calendar text, then the two counts, each line ended by CR LF.
const std::string kEntryText =
    R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\r\n)"
    R"( Swapper: ([0-9]+) bytes, Free: ([0-9]+) bytes\r\n)";
const std::regex kEntry(kEntryText);

std::vector<std::string> LoggedSizes(const std::string& log) {
    std::vector<std::string> sizes;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), kEntry); it != std::sregex_iterator(); ++it)
        sizes.push_back((*it)[1]);
    return sizes;
}

TEST_F(ActivityLog, FirstMeasurementAtOnceThenEveryChangeAppended) {
    std::ofstream(cwd.path() + "/TALMO.LOG", std::ios::binary) << "kept\r\n";
    MonitorSession s(kLogging);
    ASSERT_TRUE(s.started());
    s.data()->pOptions->ulInterval.Set(100);
    EXPECT_TRUE(s.Pump([&] { return LoggedSizes(Log()).size() == 1; }, 5s)) << Log();
    host.SetSwapFile(3000001); // a change of one byte is a change
    EXPECT_TRUE(s.Pump([&] { return LoggedSizes(Log()).size() == 2; }, 5s)) << Log();
    s.Pump([] { return false; }, 400ms); // unchanged cycles log nothing
    std::string log = Log();
    EXPECT_EQ(LoggedSizes(log), (std::vector<std::string>{"3000000", "3000001"}));
    EXPECT_EQ(log.rfind("kept\r\n", 0), 0u) << "what was there stays";
    EXPECT_TRUE(std::regex_match(log.substr(6), std::regex("(?:" + kEntryText + ")+")))
        << "nothing but whole entries after it: " << log;
}

TEST_F(ActivityLog, ALogThatCannotBeWrittenIsReportedOnceAndLosesNothingElse) {
    ASSERT_EQ(mkdir((cwd.path() + "/TALMO.LOG").c_str(), 0755), 0); // a folder cannot be appended to
    testing::internal::CaptureStderr();
    {
        MonitorSession s(kLogging);
        ASSERT_TRUE(s.started());
        s.data()->pOptions->ulInterval.Set(100);
        for (uint64_t size : {3000001ull, 3000002ull, 3000003ull}) {
            host.SetSwapFile(size);
            s.Pump([] { return false; }, 300ms);
        }
        EXPECT_FALSE(s.loop_ended());
    }
    std::string err = testing::internal::GetCapturedStderr();
    size_t first = err.find("cannot write TALMO.LOG");
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("cannot write TALMO.LOG", first + 1), std::string::npos)
        << "one line per run of failures";
}

// Only a copy that logs holds the log's name: a second copy with the log switch logs unless a
// running copy logs already, and says so when it does not.
TEST_F(ActivityLog, ASecondCopyLogsUnlessARunningCopyLogs) {
    struct Case {
        const char* what;
        std::vector<std::string> firstArgs;
        bool secondLogs;
    };
    const Case cases[] = {
        {"the first copy logs", {"l", "h"}, false},
        {"the first copy does not log", {"h"}, true},
    };
    testsupport::XDisplay x;
    ASSERT_TRUE(x.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir otherCwd;
        ChildProcess::Options o;
        o.args = c.firstArgs;
        o.env["TALMO_HOST"] = host.root();
        o.env["XDG_RUNTIME_DIR"] = names.path();
        o.cwd = otherCwd.path();
        ChildProcess first(std::string(TALMO_BIN_DIR) + "/talmo", o);
        ASSERT_TRUE(testsupport::WaitForWindow(x, first)) << first.Stderr();
        // Its measurements have begun: a logging copy has written its first entry.
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return c.secondLogs || !ReadFile(otherCwd.path() + "/TALMO.LOG").empty(); }, 10s))
            << first.Stderr();
        std::this_thread::sleep_for(300ms);

        std::filesystem::remove(cwd.path() + "/TALMO.LOG");
        testing::internal::CaptureStderr();
        {
            MonitorSession s(kLogging);
            ASSERT_TRUE(s.started());
            s.data()->pOptions->ulInterval.Set(100);
            s.Pump([&] { return c.secondLogs && !LoggedSizes(Log()).empty(); }, c.secondLogs ? 5s : 500ms);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("this copy does not log") != std::string::npos, !c.secondLogs) << err;
        EXPECT_EQ(LoggedSizes(Log()).size(), c.secondLogs ? 1u : 0u) << Log();
        EXPECT_EQ(ReadFile(otherCwd.path() + "/TALMO.LOG").empty(), c.secondLogs);
        EXPECT_TRUE(first.Running());
    }
}

} // namespace
