// Queues across threads: posts keep their order, sends run on the window's thread, tear-down
// releases waiting senders, and the quit paths end the loop.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "host/hwin.h"
#include "htesting.h"
#include "thread_internal.h"
#include "win_queue.h"
#include "win_table.h"

namespace {

constexpr HwMsg kRecord = HM_USER + 1; // p1 is recorded
constexpr HwMsg kDouble = HM_USER + 2; // answers 2 * p1 and records the thread
constexpr HwMsg kStop = HM_USER + 3;   // posts HM_CLOSE to itself

struct Log {
    std::mutex mutex;
    std::vector<HwParam> values;
    std::thread::id handled_on;
};
Log g_log;

HwResult RecordingProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    std::lock_guard lock(g_log.mutex);
    switch (msg) {
    case kRecord: g_log.values.push_back(p1); return 0;
    case kDouble: g_log.handled_on = std::this_thread::get_id(); return static_cast<HwResult>(2 * p1);
    case kStop: hwin_post(win, HM_CLOSE, 0, 0); return 0;
    default: return hwin_default_proc(win, msg, p1, p2);
    }
}

// A thread that owns one object window and, if asked, runs its message loop.
class WindowThread {
  public:
    explicit WindowThread(bool run_loop) {
        hwin_register_class("QueueTestWindow", RecordingProc, 0, 0);
        thread_ = std::thread([this, run_loop] {
            HQUEUE q = hwin_queue_create();
            HWIN win = hwin_create(HWIN_DESKTOP, "QueueTestWindow", "", 0, 0, 0, 0, 0, 0, 1, nullptr);
            id_ = std::this_thread::get_id();
            ready_.set_value(win);
            if (run_loop) {
                HwMessage m;
                while (hwin_get_message(&m))
                    hwin_dispatch(&m);
                loop_left_.set_value();
            }
            release_.get_future().wait(); // the test decides when the window goes
            if (destroy_first_) hwin_destroy(win);
            hwin_queue_destroy(q);
        });
        win_ = ready_.get_future().get();
    }
    ~WindowThread() { finish(); }
    HWIN win() const { return win_; }
    std::thread::id id() const { return id_; }
    std::future<void> loop_left() { return loop_left_.get_future(); }
    void finish(bool destroy_window = true) {
        if (!thread_.joinable()) return;
        destroy_first_ = destroy_window;
        release_.set_value();
        thread_.join();
    }

  private:
    std::thread thread_;
    std::promise<HWIN> ready_;
    std::promise<void> loop_left_, release_;
    HWIN win_ = 0;
    std::thread::id id_;
    bool destroy_first_ = true;
};

void ResetLog() {
    std::lock_guard lock(g_log.mutex);
    g_log.values.clear();
    g_log.handled_on = {};
}

// Waits, boundedly, until another thread's send is queued for the window's queue.
bool WaitForPendingSend(HWIN win) {
    std::shared_ptr<winsys::Queue> q;
    winsys::table_read(win, [&](winsys::WinRec& r) { q = r.queue; });
    for (int i = 0; q && i < 500; ++i) {
        {
            std::lock_guard lock(q->mutex);
            if (!q->sends.empty()) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(HostWinQueue, PostsFromAnotherThreadArriveInOrder) {
    ResetLog();
    WindowThread owner(true);
    HQUEUE mine = hwin_queue_create();
    for (HwParam i = 0; i < 200; ++i)
        ASSERT_EQ(hwin_post(owner.win(), kRecord, i, 0), 1);
    hwin_post(owner.win(), kStop, 0, 0);
    ASSERT_EQ(owner.loop_left().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    std::vector<HwParam> expected(200);
    for (HwParam i = 0; i < 200; ++i)
        expected[i] = i;
    EXPECT_EQ(g_log.values, expected);
    hwin_queue_destroy(mine);
}

TEST(HostWinQueue, SendRunsOnTheWindowsThreadAndReturnsItsAnswer) {
    ResetLog();
    WindowThread owner(true);
    EXPECT_EQ(hwin_send(owner.win(), kDouble, 21, 0), 42);
    EXPECT_EQ(g_log.handled_on, owner.id());
    EXPECT_NE(g_log.handled_on, std::this_thread::get_id());
    hwin_post(owner.win(), kStop, 0, 0);
}

// Every sender waits on the one queue: each answer must reach its own sender, and none may be
// left waiting or woken for another's answer and miss its own.
TEST(HostWinQueue, ConcurrentSendersEachGetTheirOwnAnswer) {
    WindowThread owner(true);
    constexpr HwParam kSenders = 4, kSends = 500;
    std::vector<std::future<HwParam>> wrong;
    for (HwParam t = 0; t < kSenders; ++t)
        wrong.push_back(std::async(std::launch::async, [&, t] {
            HwParam n = 0;
            for (HwParam i = 0; i < kSends; ++i) {
                const HwParam p = t * kSends + i;
                if (hwin_send(owner.win(), kDouble, p, 0) != static_cast<HwResult>(2 * p)) ++n;
            }
            return n;
        }));
    for (auto& f : wrong) {
        ASSERT_EQ(f.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_EQ(f.get(), 0u);
    }
    hwin_post(owner.win(), kStop, 0, 0);
}

TEST(HostWinQueue, SendOnTheOwnThreadIsADirectCall) {
    ResetLog();
    HQUEUE q = hwin_queue_create();
    hwin_register_class("QueueTestWindow", RecordingProc, 0, 0);
    HWIN win = hwin_create(HWIN_DESKTOP, "QueueTestWindow", "", 0, 0, 0, 0, 0, 0, 1, nullptr);
    EXPECT_EQ(hwin_send(win, kDouble, 5, 0), 10); // no loop runs: only a direct call can answer
    EXPECT_EQ(g_log.handled_on, std::this_thread::get_id());
    hwin_destroy(win);
    hwin_queue_destroy(q);
}

TEST(HostWinQueue, DestroyingTheWindowReleasesABlockedSender) {
    ResetLog();
    WindowThread owner(false); // never reads its queue: the send can only end by destruction
    auto sent = std::async(std::launch::async, [&] { return hwin_send(owner.win(), kDouble, 1, 0); });
    ASSERT_TRUE(WaitForPendingSend(owner.win()));
    owner.finish(true);
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(sent.get(), 0);
    EXPECT_EQ(g_log.handled_on, std::thread::id{}); // never handled
}

TEST(HostWinQueue, DestroyingTheQueueReleasesABlockedSender) {
    WindowThread owner(false);
    auto sent = std::async(std::launch::async, [&] { return hwin_send(owner.win(), kDouble, 1, 0); });
    ASSERT_TRUE(WaitForPendingSend(owner.win()));
    owner.finish(false); // the window outlives its queue
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(sent.get(), 0);
}

TEST(HostWinQueue, SendToAThreadThatLeftItsLoopReturnsZeroAtOnce) {
    WindowThread owner(true);
    std::future<void> left = owner.loop_left();
    hwin_post(owner.win(), HM_QUIT, 0, 0);
    ASSERT_EQ(left.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    auto sent = std::async(std::launch::async, [&] { return hwin_send(owner.win(), kDouble, 4, 0); });
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(sent.get(), 0);
    EXPECT_EQ(hwin_is_window(owner.win()), 1); // the window itself is still there
}

TEST(HostWinQueue, CloseByDefaultPostsTheQuitThatEndsTheLoop) {
    HQUEUE q = hwin_queue_create();
    hwin_register_class("QueueTestWindow", RecordingProc, 0, 0);
    HWIN win = hwin_create(HWIN_DESKTOP, "QueueTestWindow", "", 0, 0, 0, 0, 0, 0, 1, nullptr);
    ASSERT_EQ(hwin_post(win, HM_CLOSE, 0, 0), 1);
    HwMessage m{};
    ASSERT_EQ(hwin_get_message(&m), 1);
    EXPECT_EQ(m.msg, static_cast<HwMsg>(HM_CLOSE));
    hwin_dispatch(&m);
    EXPECT_EQ(hwin_get_message(&m), 0);
    EXPECT_EQ(m.msg, static_cast<HwMsg>(HM_QUIT));
    hwin_destroy(win);
    hwin_queue_destroy(q);
}

// gtest runs tests on the process's main thread, whose queue receives the signals' quit.
TEST(HostWinQueue, TerminationSignalsBecomeQuitUnlessTheQueueIsExempt) {
    struct Case {
        int signal;
        bool exempt;
        HwMsg first;
    };
    const Case cases[] = {{SIGTERM, false, HM_QUIT}, {SIGINT, false, HM_QUIT}, {SIGTERM, true, kRecord}};
    for (const Case& c : cases) {
        HQUEUE q = hwin_queue_create();
        hwin_queue_exempt_shutdown(q, c.exempt);
        std::raise(c.signal);
        hwin_post(0, kRecord, 0, 0); // 0: the calling thread's own queue
        HwMessage m{};
        hwin_get_message(&m);
        EXPECT_EQ(m.msg, c.first) << "signal " << c.signal << (c.exempt ? " exempt" : "");
        // Waits on other processes (a folder's lock) give up only where the program is to end.
        EXPECT_EQ(hthr_detail::ending(), !c.exempt) << "signal " << c.signal;
        hwin_queue_destroy(q);
        hthr_reset_quit_for_tests(); // the process is not ending: later tests wait as before
    }
}

} // namespace
