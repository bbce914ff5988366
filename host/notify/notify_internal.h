// The notification service's own state: one connection to the session bus, its slots, and how
// the UI thread's wait watches it.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>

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
    std::string icon, summary, body;
    std::string actions[2 * HN_MAX_ACTIONS];
};

struct Service {
    sd_bus* bus = nullptr;
    HWIN owner = 0;
    HwMsg msg = 0;
    std::string app_name, desktop_entry;
    int status = HN_STATUS_OFF;
    bool caps_known = false; // the server said what it can do, or could not
    bool has_actions = false;
    std::string server;            // "name version" of the server
    uint64_t connect_deadline = 0; // CLOCK_MONOTONIC µs by which the bus must have answered
    uint64_t failed_at = 0;        // when the last connection failed, 0 for never
    int watched_fd = -1;
    int watched_when = 0;
    bool reported_no_server = false, reported_no_bus = false, reported_timeout = false;
    std::string held_report; // why notices cannot go out, said once a notice is wanted
    Slot slots[HN_SLOTS];
};

Service& service();
uint64_t now_usec();

// Every call of the service goes out with this limit; the bus itself must answer within it too.
constexpr uint64_t kCallTimeoutUsec = 5'000'000;
// After a failed connection, the next is tried at a post no sooner than this.
constexpr uint64_t kRetryUsec = 60'000'000;

// Says on standard error why notices cannot go out: at once while a notice is wanted, else
// when the next one is posted, so that a program that never warns says nothing of it.
void tell(Service& s, const std::string& text);
void tell_held(Service& s);

// notify_bus.cpp: the connection and its watch in the UI thread's wait.
bool connect_bus(Service& s);
void drop_bus(Service& s, int status);
// Processes what the bus has, then watches what it waits for next.
void pump(Service& s);
void rewatch(Service& s);

// notify_notices.cpp: the server's questions, the slots' calls, the server's signals.
int start_session(Service& s);
void flush_slot(Service& s, int n);
void flush_all(Service& s);
void forget_server(Service& s);

} // namespace notify
