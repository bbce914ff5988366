// The process-wide critical section: a recursive mutex that the entering threads share.
#include <mutex>

#include "host/hthread.h"
#include "sys_internal.h"

namespace {

std::recursive_mutex g_section;
thread_local unsigned t_depth = 0; // how often this thread has entered and not yet left

} // namespace

HOST_API void hthr_enter_critical(void) {
    g_section.lock();
    ++t_depth;
}

HOST_API void hthr_leave_critical(void) {
    if (t_depth == 0) {
        // Unlocking a mutex the thread does not hold is undefined: refuse it, loudly.
        hsys_detail::warn("thread_critical.cpp", __LINE__,
                          "hthr_leave_critical called by a thread outside the critical section; ignored");
        return;
    }
    --t_depth;
    g_section.unlock();
}
