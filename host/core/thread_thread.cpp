// Threads with a stack large enough for the platform, started and joined.
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <new>

#include "host/hthread.h"
#include "thread_internal.h"

struct HThreadRec {
    pthread_t id{};
    void (*fn)(void*) = nullptr;
    void* arg = nullptr;
};

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr size_t k_min_stack = size_t(4) << 20; // instrumented frames are several times larger
#else
constexpr size_t k_min_stack = size_t(256) << 10;
#endif

size_t stack_size(size_t asked) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const size_t p = page > 0 ? size_t(page) : 4096;
    size_t s = std::max({asked, size_t(PTHREAD_STACK_MIN), k_min_stack});
    return (s + p - 1) / p * p;
}

void* run(void* p) {
    // A background thread: its wake-ups never preempt a running thread, so a thread that answers
    // it (a send to the main thread) finishes its turn and sleeps before this one runs on, instead
    // of being switched out and back once more. Its share of the processor stays the same.
    const sched_param normal{};
    ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &normal);
    const HThreadRec* rec = static_cast<const HThreadRec*>(p);
    rec->fn(rec->arg);
    return nullptr;
}

} // namespace

HOST_API int hthr_start(void (*fn)(void*), void* arg, size_t stack_bytes, HThread* out) {
    if (out != nullptr) *out = nullptr;
    if (fn == nullptr || out == nullptr) return HTHR_ERR_INVALID_PARAMETER;
    auto* rec = new (std::nothrow) HThreadRec;
    if (rec == nullptr) return HTHR_ERR_NO_RESOURCES;
    rec->fn = fn;
    rec->arg = arg;
    pthread_attr_t attr;
    if (::pthread_attr_init(&attr) != 0) {
        delete rec;
        return HTHR_ERR_NO_RESOURCES;
    }
    int rc = ::pthread_attr_setstacksize(&attr, stack_size(stack_bytes));
    if (rc == 0) rc = ::pthread_create(&rec->id, &attr, run, rec);
    ::pthread_attr_destroy(&attr);
    if (rc != 0) {
        delete rec;
        return HTHR_ERR_NO_RESOURCES;
    }
    *out = rec;
    return 0;
}

HOST_API int hthr_join(HThread thread) {
    if (thread == nullptr) return HTHR_ERR_INVALID_HANDLE;
    if (::pthread_join(thread->id, nullptr) != 0) return HTHR_ERR_INVALID_HANDLE;
    delete thread;
    return 0;
}
