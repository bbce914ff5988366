// Event semaphores: in-process events with an optional system-wide name.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/hthread.h"
#include "thread_internal.h"

struct HsemEventRec {
    std::mutex mutex;
    std::condition_variable changed;
    bool posted = false;
    bool closed = false;
    uint32_t posts = 0; // since the last reset
    // hthr_sleep_event waits on this word, not on `changed`: a wait on a condition variable that
    // ends by its time takes the mutex back as if others wanted it, and its unlock costs one more
    // system call every measurement cycle. Every change a sleeper looks at bumps the word.
    std::atomic<uint32_t> wake_word{0};
    std::atomic<uint32_t> word_sleepers{0};
    // -1 for an event without a name, and again once close has released the name.
    int lock_fd = -1;
    std::string lock_path;
};

namespace {

// After a change of what a sleeper looks at (made under the event's lock): the word moves on, and
// a sleeper waiting on it, or about to, sees that.
void wake_word_sleepers(HsemEventRec& ev) {
    ev.wake_word.fetch_add(1);
    if (ev.word_sleepers.load() != 0)
        syscall(SYS_futex, &ev.wake_word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

// Live handles: a closed or made-up handle is refused without being dereferenced.
std::mutex g_registry_mutex;
std::unordered_map<HSEMEVENT, std::shared_ptr<HsemEventRec>>& registry() {
    // Never destroyed, so threads still running while the process exits can go on using it.
    static auto* live = new std::unordered_map<HSEMEVENT, std::shared_ptr<HsemEventRec>>();
    return *live;
}

std::shared_ptr<HsemEventRec> find(HSEMEVENT h) {
    if (h == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(g_registry_mutex);
    const auto it = registry().find(h);
    return it == registry().end() ? nullptr : it->second;
}

} // namespace

HOST_API int hsem_event_create(const char* name, bool posted, HSEMEVENT* out) {
    if (out == nullptr) return HSEM_ERR_INVALID_PARAMETER;
    *out = nullptr;
    if (name != nullptr && (*name == '\0' || std::strlen(name) >= HSEM_MAXNAME)) return HSEM_ERR_INVALID_NAME;
    auto ev = std::make_shared<HsemEventRec>();
    ev->posted = posted;
    if (name != nullptr) {
        // Taken before the event is registered: on failure the record just goes away and *out
        // stays null.
        if (const int rc = hthr_detail::name_acquire(name, &ev->lock_fd, &ev->lock_path); rc != 0) return rc;
    }
    std::lock_guard<std::mutex> lock(g_registry_mutex);
    registry().emplace(ev.get(), ev);
    *out = ev.get();
    return 0;
}

HOST_API int hsem_event_post(HSEMEVENT event) {
    const auto ev = find(event);
    if (!ev) return HSEM_ERR_INVALID_HANDLE;
    {
        std::lock_guard<std::mutex> lock(ev->mutex);
        ev->posted = true;
        if (ev->posts != UINT32_MAX) ++ev->posts;
    }
    ev->changed.notify_all();
    wake_word_sleepers(*ev);
    return 0;
}

HOST_API int hsem_event_reset(HSEMEVENT event, uint32_t* post_count) {
    const auto ev = find(event);
    if (!ev) return HSEM_ERR_INVALID_HANDLE;
    std::lock_guard<std::mutex> lock(ev->mutex);
    // Read and cleared under one lock, so a post from another thread falls into this count or the
    // next, never into neither.
    if (post_count != nullptr) *post_count = ev->posts;
    ev->posts = 0;
    ev->posted = false;
    return 0;
}

HOST_API int hsem_event_wait(HSEMEVENT event, uint32_t timeout_ms) {
    const auto ev = find(event);
    if (!ev) return HSEM_ERR_INVALID_HANDLE;
    std::unique_lock<std::mutex> lock(ev->mutex);
    // Tested before sleeping and after each wakeup: an event already posted returns at once, and a
    // spurious wakeup goes back to sleep.
    const auto ready = [&] { return ev->posted || ev->closed; };
    if (timeout_ms == HSEM_WAIT_FOREVER)
        ev->changed.wait(lock, ready);
    else
        ev->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready);
    // Close outranks a post: a waiter that finds both is told that the handle is invalid.
    if (ev->closed) return HSEM_ERR_INVALID_HANDLE;
    return ev->posted ? 0 : HSEM_ERR_TIMEOUT;
}

HOST_API int hthr_sleep_event(uint32_t ms, HSEMEVENT wake) {
    const auto ev = find(wake);
    if (!ev) return HSEM_ERR_INVALID_HANDLE;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // The word is read before the look: a post, a close or a quit request after the look
        // has moved it on, and the wait below returns at once.
        const uint32_t word = ev->wake_word.load();
        {
            std::lock_guard<std::mutex> lock(ev->mutex);
            if (ev->closed) return HSEM_ERR_INVALID_HANDLE;
            if (hthr_quit_requested() != 0) return 1;
            if (ev->posted) return 2;
        }
        const auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds(0)) return 0;
        const auto secs = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec ts{static_cast<time_t>(secs.count()),
                          static_cast<long>(std::chrono::nanoseconds(left - secs).count())};
        ev->word_sleepers.fetch_add(1);
        syscall(SYS_futex, &ev->wake_word, FUTEX_WAIT_PRIVATE, word, &ts, nullptr, 0);
        ev->word_sleepers.fetch_sub(1);
    }
}

void hthr_detail::wake_event_sleepers() {
    std::vector<std::shared_ptr<HsemEventRec>> live;
    {
        std::lock_guard<std::mutex> lock(g_registry_mutex);
        for (const auto& [handle, ev] : registry())
            live.push_back(ev);
    }
    for (const auto& ev : live) {
        // Taking the lock orders the notice after a sleeper's look at the flag, or before it.
        { std::lock_guard<std::mutex> lock(ev->mutex); }
        ev->changed.notify_all();
        wake_word_sleepers(*ev);
    }
}

HOST_API int hsem_event_close(HSEMEVENT event) {
    std::shared_ptr<HsemEventRec> ev;
    {
        std::lock_guard<std::mutex> lock(g_registry_mutex);
        const auto it = event != nullptr ? registry().find(event) : registry().end();
        if (it == registry().end()) return HSEM_ERR_INVALID_HANDLE;
        ev = std::move(it->second);
        registry().erase(it);
    }
    {
        std::lock_guard<std::mutex> lock(ev->mutex);
        ev->closed = true;
        hthr_detail::name_release(ev->lock_fd, ev->lock_path);
        ev->lock_fd = -1;
    }
    ev->changed.notify_all();
    wake_word_sleepers(*ev);
    return 0;
}
