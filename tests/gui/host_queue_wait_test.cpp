// The main loop's wait on a real display: it sleeps while nothing is shown, and a flood of
// posted messages does not keep FLTK's events and timers from running.
#include <FL/Fl.H>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host_gui_fixture.h"

namespace {

using hosttest::HostGui;
using namespace std::chrono_literals;

constexpr HwMsg kTick = HM_USER + 1;

HwResult SlowProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == kTick && p1 == 1) std::this_thread::sleep_for(1ms); // slower than the poster
    return hwin_default_proc(win, msg, p1, p2);
}

void SetFlag(void* flag) {
    *static_cast<bool*>(flag) = true;
}

double ThreadCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class HostQueueWait : public HostGui {
  protected:
    void SetUp() override {
        HostGui::SetUp();
        ASSERT_TRUE(hwin_register_class("QueueWaitTarget", SlowProc, 0, 0));
        target_ = hwin_create(HWIN_DESKTOP, "QueueWaitTarget", "", 0, 0, 0, 0, 0, 0, 0, nullptr);
        ASSERT_NE(target_, 0u);
    }
    void TearDown() override {
        hwin_destroy(target_);
        HostGui::TearDown();
    }
    HWIN target_ = 0; // an object window of the main thread: other threads post to its queue
};

// No window shown: the wait blocks until another thread posts, half a second later, and costs
// next to no CPU meanwhile (a spinning wait takes all of it).
TEST_F(HostQueueWait, WithNothingShownTheWaitSleeps) {
    std::thread later([&] {
        std::this_thread::sleep_for(500ms);
        hwin_post(target_, kTick, 0, 0);
    });
    const double before = ThreadCpuSeconds();
    HwMessage m{};
    const int got = hwin_get_message(&m);
    const double used = ThreadCpuSeconds() - before;
    later.join();
    EXPECT_EQ(got, 1);
    EXPECT_EQ(m.msg, kTick);
    EXPECT_LT(used, 0.05) << "the wait took " << used << " s of CPU in half a second";
}

// Messages posted faster than they are handled: an FLTK timer still runs.
TEST_F(HostQueueWait, AFloodOfPostsDoesNotStopFltkTimers) {
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        while (!stop.load()) {
            hwin_post(target_, kTick, 1, 0);
            std::this_thread::sleep_for(100us);
        }
    });
    bool fired = false;
    Fl::add_timeout(
        0.02, [](void* f) { *static_cast<bool*>(f) = true; }, &fired);
    const auto end = std::chrono::steady_clock::now() + 3s;
    HwMessage m{};
    while (!fired && std::chrono::steady_clock::now() < end && hwin_get_message(&m))
        hwin_dispatch(&m);
    stop = true;
    poster.join();
    Fl::remove_timeout(SetFlag, &fired);
    EXPECT_TRUE(fired);
}

} // namespace
