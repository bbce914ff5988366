// The cost of the window system's messages: a send to another thread and back (with the context
// switches it takes), and a post.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <future>
#include <thread>

#include "host/hwin.h"

namespace {

HwResult BenchProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_USER) return static_cast<HwResult>(p1 + 1);
    return hwin_default_proc(win, msg, p1, p2);
}

// A thread that owns an object window and runs its loop until the window is closed.
class Receiver {
  public:
    Receiver() {
        hwin_register_class("BenchWindow", BenchProc, 0, 0);
        thread_ = std::thread([this] {
            HQUEUE q = hwin_queue_create();
            HWIN win = hwin_create(HWIN_DESKTOP, "BenchWindow", "", 0, 0, 0, 0, 0, 0, 1, nullptr);
            ready_.set_value(win);
            HwMessage m;
            while (hwin_get_message(&m))
                hwin_dispatch(&m);
            hwin_destroy(win);
            hwin_queue_destroy(q);
        });
        win_ = ready_.get_future().get();
    }
    ~Receiver() {
        hwin_post(win_, HM_CLOSE, 0, 0);
        thread_.join();
    }
    HWIN win() const { return win_; }

  private:
    std::thread thread_;
    std::promise<HWIN> ready_;
    HWIN win_ = 0;
};

// Context switches of the whole process (both threads), voluntary and involuntary.
long Switches() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_nvcsw + ru.ru_nivcsw;
}

// The sender's send and its answer: ideally one wake-up each way, besides the receiver's own.
void BM_SendAcrossThreads(benchmark::State& state) {
    HQUEUE q = hwin_queue_create();
    Receiver receiver;
    HwParam i = 0;
    const long before = Switches();
    for (auto _ : state)
        benchmark::DoNotOptimize(hwin_send(receiver.win(), HM_USER, i++, 0));
    state.counters["switches"] =
        benchmark::Counter(static_cast<double>(Switches() - before), benchmark::Counter::kAvgIterations);
    hwin_queue_destroy(q);
}
BENCHMARK(BM_SendAcrossThreads)->UseRealTime();

void BM_PostAndGet(benchmark::State& state) {
    HQUEUE q = hwin_queue_create();
    hwin_register_class("BenchWindow", BenchProc, 0, 0);
    HWIN win = hwin_create(HWIN_DESKTOP, "BenchWindow", "", 0, 0, 0, 0, 0, 0, 1, nullptr);
    HwMessage m;
    for (auto _ : state) {
        hwin_post(win, HM_USER, 1, 0);
        hwin_get_message(&m);
        benchmark::DoNotOptimize(hwin_dispatch(&m));
    }
    hwin_destroy(win);
    hwin_queue_destroy(q);
}
BENCHMARK(BM_PostAndGet);

} // namespace
