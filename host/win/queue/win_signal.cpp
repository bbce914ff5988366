// SIGTERM and SIGINT become HM_QUIT on the main thread's queue; the ending's deadline.
#include "win_signal.h"

#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

#include "host/hwin.h"

namespace winsys {
namespace {

std::atomic<int> g_wake_fd{-1};
volatile sig_atomic_t g_pending = 0;
// Set by the program once at start (hwin_end_within), read in the handlers.
std::atomic<int> g_deadline_ms{0};
std::atomic<bool> g_lasting{false};
std::atomic<bool> g_armed{false};
volatile sig_atomic_t g_deadline_status = 0;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "read in signal handlers");

void on_deadline(int) {
    _exit(g_deadline_status);
}

// Async-signal-safe: flags, one write to an eventfd and a timer.
void on_signal(int) {
    const int saved = errno;
    g_pending = 1;
    int fd = g_wake_fd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        uint64_t one = 1;
        ssize_t n = write(fd, &one, sizeof one);
        (void)n;
    }
    if (g_lasting.load(std::memory_order_relaxed)) ending_deadline_arm(0, 0);
    errno = saved;
}

// No SA_RESTART: a blocking call that the signal interrupts returns, so the thread that made it
// can see the quit instead of waiting on.
void install(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace

void signals_attach(int wake_fd) {
    g_wake_fd.store(wake_fd);
    install(on_signal);
}

void signals_detach() {
    if (!g_lasting.load()) install(SIG_DFL);
    g_wake_fd.store(-1);
}

bool signals_take_pending() {
    if (!g_pending) return false;
    g_pending = 0;
    return true;
}

void ending_deadline_arm(int status, int fallback_ms) {
    if (g_armed.exchange(true)) return;
    int ms = g_deadline_ms.load(std::memory_order_relaxed);
    if (ms <= 0) ms = fallback_ms;
    if (ms <= 0) {
        g_armed.store(false);
        return;
    }
    g_deadline_status = status;
    struct itimerval it {};
    it.it_value.tv_sec = ms / 1000;
    it.it_value.tv_usec = (ms % 1000) * 1000;
    setitimer(ITIMER_REAL, &it, nullptr);
}

} // namespace winsys

using namespace winsys;

void hwin_end_within(uint32_t ms) {
    g_deadline_ms.store(ms > 60000 ? 60000 : static_cast<int>(ms));
    struct sigaction sa {};
    sa.sa_handler = on_deadline;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGALRM, &sa, nullptr);
    g_lasting.store(true);
    install(on_signal);
}
