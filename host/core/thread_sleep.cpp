// Sleeping that a process-wide quit request cuts short.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "host/hthread.h"
#include "thread_internal.h"

namespace {

// The flag is sticky: once a quit is requested, later sleeps return at once until reset_quit()
// clears it.
std::mutex g_mutex;
std::condition_variable g_wake;
bool g_quit = false; // guarded by g_mutex

} // namespace

// The flag is tested before waiting and after each wake-up, so an earlier request returns 1
// immediately and a spurious wake-up does not shorten the sleep.
HOST_API int hthr_sleep(uint32_t ms) {
    std::unique_lock<std::mutex> lock(g_mutex);
    return g_wake.wait_for(lock, std::chrono::milliseconds(ms), [] { return g_quit; }) ? 1 : 0;
}

HOST_API void hthr_request_quit(void) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_quit = true;
    }
    g_wake.notify_all();
    hthr_detail::wake_event_sleepers();
}

HOST_API int hthr_quit_requested(void) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_quit ? 1 : 0;
}

void hthr_detail::reset_quit() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_quit = false;
    }
    reset_ending();
}
