// The log thread ends when it is told to: after the entry of a change that came before, and
// without an entry of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "log_thread.h"
#include "monitor_thread.h"
#include "scoped_env.h"

namespace {

using namespace std::chrono_literals;

size_t Entries(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    const std::string log = out.str();
    static const std::regex kEntry(R"(\r\n Swapper: [0-9]+ bytes, Free: [0-9]+ bytes\r\n)");
    return static_cast<size_t>(std::distance(std::sregex_iterator(log.begin(), log.end(), kEntry), {}));
}

// What the measurement thread does at a change of the swap file's size.
void Change(uint64_t ulSize) {
    {
        std::lock_guard<std::mutex> guard(LoggedLock);
        LoggedSwapSize = ulSize;
        LoggedFreeBytes = 1000;
        LoggedChanges++;
    }
    hsem_event_post(LogEvent);
}

// The log thread of the program in a folder of its own, each run on a fresh event and count,
// as each start of the monitor makes them.
class LogThreadStop : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(inDir.ok()); }
    void Fresh() {
        if (LogEvent) hsem_event_close(LogEvent);
        ASSERT_EQ(hsem_event_create(nullptr, false, &LogEvent), 0);
        std::lock_guard<std::mutex> guard(LoggedLock);
        LoggedChanges = 0;
    }
    void TearDown() override {
        hsem_event_close(LogEvent);
        LogEvent = nullptr;
    }
    std::string Log() const { return dir.path() + "/TALMO.LOG"; }
    testsupport::TempDir dir;
    testsupport::ScopedCwd inDir{dir.path()};
};

TEST_F(LogThreadStop, WritesTheChangesBeforeItAndNothingElse) {
    struct Case {
        const char* name;
        int changes; // before the stop
        bool settle; // the thread has written them and waits again when the stop comes
        size_t entries;
    };
    const Case cases[] = {
        {"no change: no entry", 0, false, 0},
        {"waiting after an entry", 1, true, 1},
        {"a change right before the stop", 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stop that lands between two steps of the thread must neither be missed nor write;
        // many rounds meet it at different steps.
        for (int round = 0; round < 50; round++) {
            std::remove(Log().c_str());
            Fresh();
            HThread h = nullptr;
            ASSERT_EQ(StartLogThread(&h), 0);
            for (int i = 0; i < c.changes; i++)
                Change(3000000 + round * 10 + i);
            if (c.settle) testsupport::WaitFor([&] { return Entries(Log()) == size_t(c.changes); }, 5s);
            StopLogThread(h); // returns only once the thread has ended
            ASSERT_EQ(Entries(Log()), c.entries) << "round " << round;
        }
    }
}

} // namespace
