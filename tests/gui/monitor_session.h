// Runs the program's start-up, message loop and tear-down inside a test, on a fixture host.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "child_process.h"
#include "host/hthread.h"
#include "host/hwin.h"
#include "htesting.h"
#include "startup.h"
#include "test_host.h"

namespace testsupport {

// A host environment of the test's own: C: with CONFIG.SYS, D: with a SWAPPER.DAT whose size
// the test sets, and S:, a swap drive fed by a meminfo file that the test rewrites. root() is
// the host folder; TALMO_HOST names it while the object lives.
class FixtureHost {
  public:
    explicit FixtureHost(const std::string& swapPath = "D:\\") {
        WriteMonitorHost(root(), swapPath);
        host_.Load();
    }
    const std::string& root() const { return host_.dir(); }
    void Write(const std::string& rel, const std::string& text) { host_.Write("host/" + rel, text); }
    void SetSwapFile(uint64_t bytes) { std::filesystem::resize_file(SwapFile(), bytes); }
    std::string SwapFile() const {
        std::string f = root() + "/drive_d/SWAPPER.DAT";
        if (!std::filesystem::exists(f)) std::ofstream(f, std::ios::binary).flush();
        return f;
    }
    // Swap totals in kB, as /proc/meminfo has them.
    void SetMeminfo(uint64_t totalKb, uint64_t freeKb) { WriteMeminfo(root(), totalKb, freeKb); }

  private:
    TestHost host_;
};

// The program, started in this process: its message loop runs only inside Pump.
class MonitorSession {
  public:
    explicit MonitorSession(SWITCHES sw = {0, 0, 0}) {
        hthr_reset_quit_for_tests();
        started_ = StartTalmo(&sw, &session_);
    }
    // Ends the program if the test did not, and clears the quit request that its ending made,
    // so that the next test starts with the process as it was.
    ~MonitorSession() {
        if (started_) EndTalmo(&session_);
        hthr_reset_quit_for_tests();
    }
    bool started() const { return started_; }
    WINDATA* data() const { return session_.pWinData; }
    HWIN frame() const { return session_.pWinData->hwndFrame; }
    HWIN client() const { return session_.pWinData->hwndClient.Get(); }

    // Dispatches messages until `done` holds on the main thread, the loop ends, or the time is
    // up. A ticker thread posts empty messages so the condition is checked at least every 10 ms.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        std::atomic<bool> stop{false};
        HWIN target = client();
        std::thread ticker([&] {
            while (!stop.load()) {
                hwin_post(target, HM_NULL, 0, 0);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        auto end = std::chrono::steady_clock::now() + timeout;
        bool ok = false;
        HwMessage m;
        while (!(ok = done()) && std::chrono::steady_clock::now() < end) {
            if (!hwin_get_message(&m)) {
                ended_ = true;
                ok = done();
                break;
            }
            hwin_dispatch(&m);
        }
        stop.store(true);
        ticker.join();
        return ok;
    }
    bool loop_ended() const { return ended_; }
    int End() {
        started_ = false;
        return EndTalmo(&session_);
    }

  private:
    TALMOSESSION session_{};
    bool started_ = false;
    bool ended_ = false;
};

} // namespace testsupport
