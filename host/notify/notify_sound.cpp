// The sound theme's events through libcanberra, each on a short-lived thread: opening a sound
// server may wait for it, and nothing of the program waits for that. The library, and the
// codecs and sound systems it brings, are loaded with the first sound, not at start.
#include <canberra.h>
#include <dlfcn.h>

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

// libcanberra's calls, found when the first sound plays; null when it cannot be loaded.
struct Canberra {
    decltype(&ca_context_create) context_create;
    decltype(&ca_context_change_props) context_change_props;
    decltype(&ca_context_open) context_open;
    decltype(&ca_context_play_full) context_play_full;
    decltype(&ca_context_destroy) context_destroy;
    decltype(&ca_proplist_create) proplist_create;
    decltype(&ca_proplist_sets) proplist_sets;
    decltype(&ca_proplist_destroy) proplist_destroy;
    decltype(&ca_strerror) strerror;
};

template <typename F> bool find(void* lib, const char* name, F* out) {
    *out = reinterpret_cast<F>(dlsym(lib, name));
    return *out != nullptr;
}

void quiet_alsa_report(const char*, int, const char*, int, const char*, ...) {}

// Where the sound goes to the sound card without a sound server, the card's library prints its
// own complaints (no card, no default device) on standard error, lines a user cannot act on;
// talmo says in one line of its own why no sound played. The library is the one libcanberra's
// card backend loads later: a library is loaded once a process.
void quiet_alsa() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    using Report = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetReport = int (*)(Report);
    if (auto set = reinterpret_cast<SetReport>(dlsym(lib, "snd_lib_error_set_handler")))
        set(quiet_alsa_report);
}

// Loaded once and kept: a sound of an earlier thread may still be finishing in it.
const Canberra* canberra() {
    static const Canberra* loaded = []() -> const Canberra* {
        quiet_alsa();
        void* lib = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        static Canberra c{};
        if (!lib || !find(lib, "ca_context_create", &c.context_create) ||
            !find(lib, "ca_context_change_props", &c.context_change_props) ||
            !find(lib, "ca_context_open", &c.context_open) ||
            !find(lib, "ca_context_play_full", &c.context_play_full) ||
            !find(lib, "ca_context_destroy", &c.context_destroy) ||
            !find(lib, "ca_proplist_create", &c.proplist_create) ||
            !find(lib, "ca_proplist_sets", &c.proplist_sets) ||
            !find(lib, "ca_proplist_destroy", &c.proplist_destroy) ||
            !find(lib, "ca_strerror", &c.strerror)) {
            const char* why = dlerror();
            hsys_detail::report("no warning sound: libcanberra cannot be loaded (%s)",
                                why ? why : "a call is missing");
            return nullptr;
        }
        return &c;
    }();
    return loaded;
}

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
    const Canberra* ca = canberra();
    if (!ca) {
        failed_at.store(std::chrono::steady_clock::now().time_since_epoch().count());
        playing.store(false);
        return;
    }
    ca_context* context = nullptr;
    ca_proplist* props = nullptr;
    int r = ca->context_create(&context);
    if (r == CA_SUCCESS) r = ca->context_change_props(context, CA_PROP_APPLICATION_NAME, "Talmo", nullptr);
    if (r == CA_SUCCESS) r = ca->context_open(context);
    if (r == CA_SUCCESS) r = ca->proplist_create(&props);
    if (r == CA_SUCCESS) {
        ca->proplist_sets(props, CA_PROP_EVENT_ID, play->event_id.c_str());
        ca->proplist_sets(props, CA_PROP_EVENT_DESCRIPTION, play->description.c_str());
        r = ca->context_play_full(context, 1, props, on_finished, play.get());
        ca->proplist_destroy(props);
    }
    if (r == CA_SUCCESS) {
        std::unique_lock lock(play->mutex);
        play->finished.wait_for(lock, kLongest, [&] { return play->done; });
    } else {
        failed_at.store(std::chrono::steady_clock::now().time_since_epoch().count());
        if (!reported.exchange(true)) hsys_detail::report("no warning sound: %s", ca->strerror(r));
    }
    if (context) ca->context_destroy(context);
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
