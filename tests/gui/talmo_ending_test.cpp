// How talmo ends, as a user sees it: the swap file gone, SIGTERM and SIGINT in every state, the
// X server lost. Each end comes with its exit status, within a second, and leaves the log whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "profile_text.h"
#include "stderr_apart_from_warnings.h"
#include "talmo_program.h"
#include "test_host.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::TempDir;
using testsupport::WaitFor;
using Clock = std::chrono::steady_clock;

constexpr auto kEndWithin = 1s; // what a user may wait for talmo to go

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

size_t LogEntries(const std::string& log) {
    static const std::regex kEntry(R"(\r\n Swapper: [0-9]+ bytes, Free: [0-9]+ bytes\r\n)");
    return static_cast<size_t>(std::distance(std::sregex_iterator(log.begin(), log.end(), kEntry), {}));
}

// One run of talmo in a folder of its own: TALMO.INI and TALMO.LOG in it, its host in host/
// (C:, D: with SWAPPER.DAT, S: fed by host/meminfo), its event name in a folder of its own.
struct TalmoRun {
    TempDir dir;
    std::unique_ptr<ChildProcess> p;
    std::string swapPath = "D:\\"; // S:\ measures the free space that host/meminfo gives
    int lockFd = -1;               // the folder's lock, held as another program would hold it
    ~TalmoRun() {
        if (lockFd >= 0) close(lockFd);
    }

    std::string Host() const { return dir.path() + "/host"; }
    std::string Log() const { return ReadFile(dir.path() + "/TALMO.LOG"); }
    void WriteProfile(const OPTIONSREC& rec) const {
        std::ofstream(dir.path() + "/TALMO.INI") << testsupport::ProfileText(rec);
    }
    void Start(std::vector<std::string> args, const std::string& display = "") {
        testsupport::WriteMonitorHost(Host(), swapPath);
        ChildProcess::Options o;
        o.args = std::move(args);
        o.env["TALMO_HOST"] = Host();
        o.env["XDG_RUNTIME_DIR"] = dir.path();
        if (!display.empty()) o.env["DISPLAY"] = display;
        o.cwd = dir.path();
        p = std::make_unique<ChildProcess>(testsupport::kTalmo, o);
    }
    bool Logged() const { return LogEntries(Log()) > 0; }
    // The exit status and how long after `since` it came; nullopt when talmo did not end.
    std::optional<int> Ended(Clock::time_point since, Clock::duration* took) {
        std::optional<int> status = p->Wait(10s);
        *took = Clock::now() - since;
        return status;
    }
};

OPTIONSREC Options(ULONG ulInterval) {
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.wpFrame.cx = 300;
    rec.wpFrame.cy = 90;
    rec.wpFrame.x = 20;
    rec.wpFrame.y = 300;
    rec.ulInterval.Set(ulInterval);
    return rec;
}

std::string Ms(Clock::duration d) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) + " ms";
}

// The longest time to end of a test, kept in its XML record as a figure (not asserted beyond
// the second a user may wait).
void RecordLongest(const std::string& key, Clock::duration took, Clock::duration* longest) {
    if (took > *longest) *longest = took;
    testing::Test::RecordProperty(
        key, static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(*longest).count()));
}

class TalmoEnding : public testsupport::TalmoProgram {};

// Twenty starts with the log switch: the swap file goes at a random moment of the cycle, after
// the first entry. Each run says so, ends with 1 within a second of saying it, and leaves the one
// entry of the one real change.
TEST_F(TalmoEnding, SwapFileGoneForGoodEndsWithOneAndOneLogEntry) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 400);
    constexpr int kRuns = 20, kAtOnce = 5;
    Clock::duration longest{};
    for (int first = 0; first < kRuns; first += kAtOnce) {
        TalmoRun runs[kAtOnce];
        for (TalmoRun& r : runs) {
            r.WriteProfile(Options(100));
            r.Start({"l", "h"});
        }
        for (int i = 0; i < kAtOnce; i++) {
            TalmoRun& r = runs[i];
            SCOPED_TRACE("run " + std::to_string(first + i));
            ASSERT_TRUE(WaitFor([&] { return r.Logged() || !r.p->Running(); }, 10s)) << r.p->Stderr();
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            std::filesystem::remove(r.Host() + "/drive_d/SWAPPER.DAT");
        }
        for (int i = 0; i < kAtOnce; i++) {
            TalmoRun& r = runs[i];
            SCOPED_TRACE("run " + std::to_string(first + i));
            const std::string line = "talmo: the swap file D:\\SWAPPER.DAT cannot be found; ending\n";
            ASSERT_TRUE(WaitFor(
                [&] { return r.p->Stderr().find(line) != std::string::npos || !r.p->Running(); }, 10s));
            Clock::duration took{};
            EXPECT_EQ(r.Ended(Clock::now(), &took), 1) << r.p->Stderr();
            EXPECT_LT(took, kEndWithin) << Ms(took) << " after the line";
            RecordLongest("longest_us_from_line_to_end", took, &longest);
            EXPECT_EQ(r.p->Stderr(), line);
            EXPECT_EQ(LogEntries(r.Log()), 1u) << r.Log();
        }
    }
}

// SIGTERM and SIGINT end talmo with 0 within a second while it is hidden by the free-space
// alarm, while the alarm's three warnings ring one after another, while its system menu is
// open, while dialog 600 is open, and while the log thread waits for a change: each time from
// its message loop, not cut short by its deadline (which would say so on standard error).
TEST_F(TalmoEnding, SignalsEndItWithZeroInEveryState) {
    struct State {
        const char* name;
        const char* key; // of its figure
        std::vector<std::string> args;
        std::function<void(TalmoRun&)> prepare;
        std::function<bool(TalmoRun&, Window)> enter; // true once talmo is in the state
        std::string said = "";                        // what standard error holds at the end
    };
    // A save that waits for the lock: it gives up at the signal and says what was not saved.
    const std::string notSaved = "talmo: the settings were not saved in ";
    const State states[] = {
        {"hidden",
         "hidden",
         {"h"},
         [](TalmoRun& r) {
             OPTIONSREC rec = Options(100);
             rec.fMinFreeAlarm = 1; // 512 MB free is above 1 MB: the frame hides
             rec.fNeverHide = 0;
             rec.ulMinFreeMB = 1;
             r.WriteProfile(rec);
         },
         [this](TalmoRun&, Window w) {
             // Whether it is unmapped is the concern of the hiding tests; give the alarm cycles.
             WaitFor([&] { return !x.Viewable(w); }, 2s);
             return true;
         }},
        {"ringing the warnings",
         "warnings",
         {"h"},
         [](TalmoRun& r) {
             OPTIONSREC rec = Options(100);
             rec.fMinFreeAlarm = 1; // 512 MB free on S: is above 100 MB: the frame hides
             rec.fNeverHide = 0;
             rec.ulMinFreeMB = 100;
             r.WriteProfile(rec);
             r.swapPath = "S:\\";
         },
         [this](TalmoRun& r, Window w) {
             WaitFor([&] { return !x.Viewable(w); }, 2s);
             x.WatchBells();
             testsupport::WriteMeminfo(r.Host(), 1024 * 1024, 50 * 1024); // the threshold reached
             // The first of the three has rung: the others are yet to come.
             return WaitFor([&] { return !x.BellNames().empty(); }, 5s);
         }},
        {"system menu open",
         "menu",
         {"h"},
         [](TalmoRun& r) { r.WriteProfile(Options(100)); },
         [this](TalmoRun& r, Window w) {
             testsupport::XPixels shot;
             WaitFor([&] { return testsupport::TitleBarRows(shot = x.Pixels(w)) > 0; }, 5s);
             const int top = testsupport::TitleBarTop(shot), rows = testsupport::TitleBarRows(shot);
             if (rows <= 0) return false;
             // The system menu's button is the square at the left end of the title bar.
             const std::string click = "xdotool mousemove --window " + std::to_string(w) + " " +
                                       std::to_string(top + rows / 2) + " " + std::to_string(top + rows / 2) +
                                       " click 1";
             if (std::system(click.c_str()) != 0) return false;
             return WaitFor(
                 [&] {
                     int shown = 0;
                     for (Window any : x.WindowsOfPid(r.p->pid()))
                         shown += x.Viewable(any) ? 1 : 0;
                     return shown > 1; // the pull-down beside the frame
                 },
                 5s);
         }},
        {"saving into a locked folder",
         "locked",
         {"h"},
         [](TalmoRun& r) {
             r.WriteProfile(Options(100));
             r.lockFd = open(r.dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
             if (r.lockFd >= 0) flock(r.lockFd, LOCK_EX);
         },
         [](TalmoRun&, Window w) {
             std::string keys = "xdotool windowfocus --sync " + std::to_string(w) + " key ctrl+s";
             if (std::system(keys.c_str()) != 0) return false;
             // The save has begun to wait for the lock (a second at most), most of it yet to come.
             std::this_thread::sleep_for(50ms);
             return true;
         },
         notSaved},
        {"dialog 600 open",
         "dialog",
         {"h"},
         [](TalmoRun&) {}, // no TALMO.INI: Ctrl+S asks where to put it
         [this](TalmoRun& r, Window w) {
             std::string keys = "xdotool windowfocus --sync " + std::to_string(w) + " key ctrl+s";
             if (std::system(keys.c_str()) != 0) return false;
             return WaitFor([&] { return x.FindWindow(r.p->pid(), "Where to put TALMO.INI?").has_value(); },
                            5s);
         }},
        {"log thread waiting",
         "logging",
         {"l", "h"},
         [](TalmoRun& r) { r.WriteProfile(Options(100)); },
         [](TalmoRun& r, Window) { return WaitFor([&] { return r.Logged(); }, 5s); }},
    };
    for (const State& state : states) {
        for (int sig : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(state.name) + ", " + strsignal(sig));
            TalmoRun r;
            state.prepare(r);
            r.Start(state.args);
            // The hidden copy may unmap its frame before it was ever seen mapped: any window of
            // the program will do to wait on.
            const bool fHidden = std::string(state.key) == "hidden" || std::string(state.key) == "warnings";
            std::optional<Window> w;
            if (fHidden) {
                WaitFor(
                    [&] {
                        const std::vector<Window> all = x.WindowsOfPid(r.p->pid());
                        if (!all.empty()) w = all.front();
                        return w.has_value() || !r.p->Running();
                    },
                    10s);
            } else {
                w = WaitForWindow(*r.p);
            }
            ASSERT_TRUE(w) << r.p->Stderr();
            ASSERT_TRUE(state.enter(r, *w)) << r.p->Stderr();
            const std::string log = r.Log();
            const auto sent = Clock::now();
            r.p->Signal(sig);
            Clock::duration took{};
            EXPECT_EQ(r.Ended(sent, &took), 0) << r.p->Stderr();
            EXPECT_LT(took, kEndWithin) << Ms(took);
            Clock::duration once{};
            RecordLongest(std::string("us_to_end_") + (sig == SIGTERM ? "sigterm_" : "sigint_") + state.key,
                          took, &once);
            EXPECT_EQ(r.Log(), log) << "no entry but those of real changes";
            if (state.said.empty())
                EXPECT_EQ(testsupport::StderrApartFromWarnings(r.p->Stderr()), "");
            else
                EXPECT_NE(r.p->Stderr().find(state.said), std::string::npos) << r.p->Stderr();
            EXPECT_EQ(r.p->Stderr().find("ending now"), std::string::npos) << "cut short by the deadline";
        }
    }
}

// The X server killed under talmo: one line, the threads stopped, status 1 within a second,
// with the measurement thread cycling every 100 ms and with it asleep for an hour.
TEST_F(TalmoEnding, LosingTheXServerEndsWithOneAtAnyInterval) {
    for (ULONG ulInterval : {100u, 3600000u}) {
        SCOPED_TRACE("interval " + std::to_string(ulInterval) + " ms");
        testsupport::XServer server;
        ASSERT_TRUE(server.ok()) << "Xvfb is needed";
        TalmoRun r;
        r.WriteProfile(Options(ulInterval));
        r.Start({"l", "h"}, server.display());
        ASSERT_TRUE(WaitFor([&] { return r.Logged() || !r.p->Running(); }, 10s)) << r.p->Stderr();
        if (ulInterval == 100u) std::this_thread::sleep_for(300ms); // cycles that paint
        const auto killed = Clock::now();
        server.Kill();
        Clock::duration took{};
        EXPECT_EQ(r.Ended(killed, &took), 1) << r.p->Stderr();
        EXPECT_LT(took, kEndWithin) << Ms(took);
        Clock::duration once{};
        RecordLongest("us_to_end_interval_" + std::to_string(ulInterval), took, &once);
        EXPECT_EQ(r.p->Stderr(),
                  "talmo: lost the connection to the X display \"" + server.display() + "\"; ending\n");
        EXPECT_EQ(LogEntries(r.Log()), 1u) << r.Log();
    }
}

} // namespace
