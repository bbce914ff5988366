// The process is asked to end: a flag that a signal handler sets, for waits that must give up.
#include <atomic>

#include "thread_internal.h"

namespace {

std::atomic<bool> g_ending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in signal handlers");

} // namespace

void hthr_detail::note_ending() {
    g_ending.store(true, std::memory_order_relaxed);
}

bool hthr_detail::ending() {
    return g_ending.load(std::memory_order_relaxed);
}

void hthr_detail::reset_ending() {
    g_ending.store(false, std::memory_order_relaxed);
}
