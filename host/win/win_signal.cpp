// SIGTERM and SIGINT become HM_QUIT on the main thread's queue.
#include "win_signal.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>

namespace winsys {
namespace {

std::atomic<int> g_wake_fd{-1};
volatile sig_atomic_t g_pending = 0;

// Async-signal-safe: a flag and one write to an eventfd.
void on_signal(int) {
    g_pending = 1;
    int fd = g_wake_fd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        uint64_t one = 1;
        ssize_t n = write(fd, &one, sizeof one);
        (void)n;
    }
}

void install(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace

void signals_attach(int wake_fd) {
    g_wake_fd.store(wake_fd);
    install(on_signal);
}

void signals_detach() {
    install(SIG_DFL);
    g_wake_fd.store(-1);
}

bool signals_take_pending() {
    if (!g_pending) return false;
    g_pending = 0;
    return true;
}

} // namespace winsys
