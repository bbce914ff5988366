// The notification service's own state: one connection to the session bus, its slots, and how
// the UI thread's wait watches it.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/hnotify.h"

namespace notify {

// A notice as the owner last posted it, and what the server knows of it.
struct Slot {
    bool wanted = false;     // the owner wants it shown
    bool dirty = false;      // what the owner wants has not gone out yet
    uint32_t id = 0;         // the server's id of the notice shown, 0 for none
    bool in_flight = false;  // a Notify on its way
    uint32_t generation = 0; // a reply to a call of an earlier generation is stale
    int urgency = HN_URGENCY_NORMAL;
    int32_t expire_ms = -1; // the server's default, 0 for never
    std::string icon, summary, body;
    std::string actions[2 * HN_MAX_ACTIONS];
};

// The notices that an earlier run left with a server, from the file that remembers them.
struct Remembered {
    std::string bus_id; // the bus's id: a bus started anew has other names and ids
    std::string owner;  // the server's unique name on that bus
    std::vector<uint32_t> ids;
};

// The bus library's functions, looked up when the first notice needs the bus.
struct BusLibrary {
// clang-format off
#define TALMO_SD_BUS_FUNCTIONS(X) \
    X(open_user) \
    X(close_unref) \
    X(process) \
    X(wait) \
    X(is_ready) \
    X(get_fd) \
    X(get_events) \
    X(get_timeout) \
    X(get_bus_id) \
    X(message_is_method_error) \
    X(message_get_error) \
    X(message_get_sender) \
    X(message_enter_container) \
    X(message_exit_container) \
    X(message_read) \
    X(message_append) \
    X(message_open_container) \
    X(message_close_container) \
    X(message_new_method_call) \
    X(message_unref) \
    X(call_async) \
    X(call_method_async) \
    X(match_signal_async) \
    X(add_match_async)
// clang-format on
#define TALMO_SD_BUS_POINTER(name) decltype(&::sd_bus_##name) name = nullptr;
    TALMO_SD_BUS_FUNCTIONS(TALMO_SD_BUS_POINTER)
#undef TALMO_SD_BUS_POINTER
};

// The library's functions, loaded at the first call; null (said once on standard error) where
// it cannot be loaded.
const BusLibrary* bus_library();
// What bus_library() answered last, without loading anything.
const BusLibrary& sd();

struct Service {
    sd_bus* bus = nullptr;
    HWIN owner = 0;
    HwMsg msg = 0;
    std::string app_name, desktop_entry;
    int status = HN_STATUS_OFF;
    bool caps_known = false; // the server said what it can do, or could not
    bool has_actions = false;
    std::string server;            // "name version" of the server
    std::string server_owner;      // the unique name that owns the server's name, "" for none known
    uint64_t connect_deadline = 0; // CLOCK_MONOTONIC µs by which the bus must have answered
    uint64_t failed_at = 0;        // when the last connection failed, 0 for never
    int watched_fd = -1;
    int watched_when = 0;
    bool reported_no_server = false, reported_no_bus = false, reported_timeout = false;
    bool reported_unreadable = false;
    int unreadable_in_a_row = 0; // answers to Notify that could not be read, since the last good one
    std::string held_report;     // why notices cannot go out, said once a notice is wanted
    Remembered remembered;       // an earlier run's notices, withdrawn once the server answers
    std::string memory_written;  // what the memory file holds now
    bool memory_stale = false;   // it holds an earlier run's notices
    // The bus socket's folder, watched while the bus is gone, so that it is used again at once.
    int inotify_fd = -1;
    std::string socket_dir, socket_name;
    int reconnect_tries = 0;
    Slot slots[HN_SLOTS];
};

Service& service();
uint64_t now_usec();

// Every call of the service goes out with this limit; the bus itself must answer within it too.
constexpr uint64_t kCallTimeoutUsec = 5'000'000;
// After a failed connection whose socket cannot be watched, the next is tried at a post no
// sooner than this.
constexpr uint64_t kRetryUsec = 60'000'000;
// How long the ending waits for the server to take down what is shown.
constexpr uint64_t kEndingWaitUsec = 300'000;

// Says on standard error why notices cannot go out: at once while a notice is wanted, else
// when the next one is posted, so that a program that never warns says nothing of it.
void tell(Service& s, const std::string& text);
void tell_held(Service& s);
bool any_wanted(const Service& s);

// notify_bus.cpp: the connection and its watch in the UI thread's wait.
bool connect_bus(Service& s);
void drop_bus(Service& s, int status);
// Processes what the bus has, then watches what it waits for next.
void pump(Service& s);
void rewatch(Service& s);
// Watches the bus socket's folder while the bus is gone; stops watching.
void watch_for_bus(Service& s);
void stop_watching_for_bus(Service& s);
// Processes the bus for at most `usec`, or until done() holds.
void pump_for(Service& s, uint64_t usec, bool (*done)(const Service&));

// notify_notices.cpp: the server's questions, the slots' calls, the server's signals.
int start_session(Service& s);
void flush_slot(Service& s, int n);
void flush_all(Service& s);
void forget_server(Service& s);
// Closes every notice shown and waits, within kEndingWaitUsec, for the server to have them.
void withdraw_all_now(Service& s);

// notify_memory.cpp: the file that remembers the notices shown, for the next run to withdraw.
// "BUSID OWNER ID..." on one line; anything else in it is no memory.
bool parse_memory(const std::string& text, Remembered* out);
std::string memory_path();
Remembered read_memory();
void remember_shown(Service& s);

} // namespace notify
