// The sound theme's events through libcanberra, each on a short-lived thread: opening a sound
// server may wait for it, and nothing of the program waits for that.
#include <canberra.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/hnotify.h"
#include "host_report.h"

namespace {

std::atomic<bool> playing{false};
std::atomic<bool> reported{false};
// Where no sound can be played, trying again at every alarm would only repeat the sound
// system's own complaints on standard error: the next try waits this long.
constexpr auto kRetryAfter = std::chrono::minutes(10);
std::atomic<int64_t> failed_at{0}; // steady clock, in its ticks; 0 for never

// A sound that plays longer than this is left to the server; its thread ends.
constexpr auto kLongest = std::chrono::seconds(10);

struct Play {
    std::string event_id, description;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
};

void on_finished(ca_context*, uint32_t, int, void* data) {
    Play* play = static_cast<Play*>(data);
    {
        std::lock_guard lock(play->mutex);
        play->done = true;
    }
    play->finished.notify_all();
}

void play_event(std::shared_ptr<Play> play) {
    ca_context* context = nullptr;
    ca_proplist* props = nullptr;
    int r = ca_context_create(&context);
    if (r == CA_SUCCESS) r = ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Talmo", nullptr);
    if (r == CA_SUCCESS) r = ca_context_open(context);
    if (r == CA_SUCCESS) r = ca_proplist_create(&props);
    if (r == CA_SUCCESS) {
        ca_proplist_sets(props, CA_PROP_EVENT_ID, play->event_id.c_str());
        ca_proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, play->description.c_str());
        r = ca_context_play_full(context, 1, props, on_finished, play.get());
        ca_proplist_destroy(props);
    }
    if (r == CA_SUCCESS) {
        std::unique_lock lock(play->mutex);
        play->finished.wait_for(lock, kLongest, [&] { return play->done; });
    } else {
        failed_at.store(std::chrono::steady_clock::now().time_since_epoch().count());
        if (!reported.exchange(true)) hsys_detail::report("no warning sound: %s", ca_strerror(r));
    }
    if (context) ca_context_destroy(context);
    playing.store(false);
}

} // namespace

int hnotify_sound(const char* event_id, const char* description) {
    if (!event_id) return 0;
    const int64_t failed = failed_at.load();
    const auto now = std::chrono::steady_clock::now();
    if (failed && now - std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(failed)) <
                      kRetryAfter)
        return 0;
    if (playing.exchange(true)) return 0;
    auto play = std::make_shared<Play>();
    play->event_id = event_id;
    play->description = description ? description : "";
    try {
        std::thread(play_event, play).detach();
    } catch (...) {
        playing.store(false);
        return 0;
    }
    return 1;
}
