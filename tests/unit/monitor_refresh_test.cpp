// Which measurement cycles wake the main thread: the first, one whose figures changed, one that
// begins a new column of the open history plot, and every one while the main thread asks for
// them; never one that measured what the last refresh saw.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "client_records.h"
#include "host/hwin.h"
#include "htesting.h"
#include "monitor_cycle.h"
#include "test_host.h"

namespace {

int g_refreshes = 0;

HwResult CountingProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == UM_REFRESH) {
        ++g_refreshes;
        return 0;
    }
    return hwin_default_proc(win, msg, p1, p2);
}

// The measurement thread's cycles run on the test's thread, against the swap drive S: fed by
// the host's meminfo file; the client is a window of this thread, whose queue the test empties.
class RefreshCycles : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::WriteMonitorHost(host_.dir(), "S:\\");
        host_.Load();
        queue_ = hwin_queue_create();
        hwin_register_class("RefreshCounter", CountingProc, 0, 0);
        client_ = hwin_create(HWIN_DESKTOP, "RefreshCounter", "", 0, 0, 0, 0, 0, 0, 1, nullptr);
        records.data.hwndClient.Set(client_);
        state_ = OpenMonitorState(&records.data);
    }
    void TearDown() override {
        CloseMonitorState(state_);
        hwin_destroy(client_);
        hwin_queue_destroy(queue_);
    }
    // One cycle; whether it sent a refresh.
    bool Cycle() {
        const int before = g_refreshes;
        EXPECT_TRUE(MeasureCycle(&records.data, state_));
        // A post is dispatched at the first look; a little longer shows that none came.
        hwin_pump_until([](void* pv) { return g_refreshes != *static_cast<const int*>(pv) ? 1 : 0; },
                        const_cast<int*>(&before), 0.02);
        records.display.fRefreshPosted.store(false); // as the client's refresh does
        return g_refreshes != before;
    }
    void Meminfo(uint64_t totalKb, uint64_t freeKb) {
        testsupport::WriteMeminfo(host_.dir(), totalKb, freeKb);
    }

    testsupport::TestHost host_;
    testsupport::ClientRecords records{0, 0, ""};

  private:
    HQUEUE queue_ = nullptr;
    HWIN client_ = 0;
    MONITORSTATE* state_ = nullptr;
};

TEST_F(RefreshCycles, OnlyAChangeOrTheMainThreadsAskWakesIt) {
    DISPLAYREC& display = records.display;
    struct Step {
        const char* what;
        std::function<void()> before;
        bool refreshes;
    };
    const Step steps[] = {
        {"the first cycle", [] {}, true},
        {"the same figures", [] {}, false},
        {"the same figures again", [] {}, false},
        {"less free swap space", [&] { Meminfo(1024 * 1024, 400 * 1024); }, true},
        {"the same figures after the change", [] {}, false},
        {"the same file written anew", [&] { Meminfo(1024 * 1024, 400 * 1024); }, false},
        {"a larger swap area, as much in use", [&] { Meminfo(2048 * 1024, 1424 * 1024); }, true},
        {"a change while a refresh waits to begin",
         [&] {
             display.fRefreshPosted.store(true);
             Meminfo(2048 * 1024, 1000 * 1024);
         },
         false},
        {"the same figures, which that refresh read", [] {}, false},
        {"asked for every cycle", [&] { display.fRefreshEveryCycle.store(true); }, true},
        {"still asked for", [] {}, true},
        {"no longer asked for", [&] { display.fRefreshEveryCycle.store(false); }, false},
        {"a history plot opens", [&] { display.llPlotColumnMs.store(3600000000000); }, true},
        {"within the plot's column", [] {}, false},
        {"columns of a millisecond",
         [&] {
             display.llPlotColumnMs.store(1);
             Cycle();
             std::this_thread::sleep_for(std::chrono::milliseconds(3));
         },
         true},
        {"the plot closes", [&] { display.llPlotColumnMs.store(0); }, true},
        {"closed, the same figures", [] {}, false},
    };
    for (const Step& step : steps) {
        step.before();
        EXPECT_EQ(Cycle(), step.refreshes) << step.what;
    }
}

} // namespace
