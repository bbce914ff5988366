// The notification service's connection to the session bus, watched by the UI thread's wait:
// no thread of its own, and a timer only while a call or the connection waits for an answer.
#include <FL/Fl.H>
#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstring>

#include "host_report.h"
#include "notify_internal.h"

namespace notify {
namespace {

void on_fd(int, void*) {
    pump(service());
}

void on_timer(void*) {
    pump(service());
}

void report_no_bus(Service& s, const char* why) {
    if (s.reported_no_bus) return;
    s.reported_no_bus = true;
    tell(s, std::string("no desktop notices: the session bus ") + why + "; the alarm rings the bell alone");
}

} // namespace

void tell(Service& s, const std::string& text) {
    s.held_report = text;
    for (const Slot& slot : s.slots)
        if (slot.wanted) tell_held(s);
}

void tell_held(Service& s) {
    if (s.held_report.empty()) return;
    hsys_detail::report("%s", s.held_report.c_str());
    s.held_report.clear();
}

Service& service() {
    // Never destroyed: a notice's answer may come in during the program's ending.
    static Service* s = new Service;
    return *s;
}

uint64_t now_usec() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1'000'000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

bool connect_bus(Service& s) {
    sd_bus* bus = nullptr;
    // The connection and its authentication go on without blocking; what needs an answer is
    // read in the wait, and a bus that gives none by the deadline is dropped.
    const int r = sd_bus_open_user(&bus);
    if (r < 0) {
        char why[160];
        if (r == -ENOMEDIUM)
            std::snprintf(why, sizeof why,
                          "is not known (neither DBUS_SESSION_BUS_ADDRESS nor XDG_RUNTIME_DIR is set)");
        else
            std::snprintf(why, sizeof why, "cannot be reached (%s)", std::strerror(-r));
        report_no_bus(s, why);
        s.status = HN_STATUS_NO_BUS;
        s.failed_at = now_usec();
        return false;
    }
    s.bus = bus;
    s.status = HN_STATUS_CONNECTING;
    s.connect_deadline = now_usec() + kCallTimeoutUsec;
    if (start_session(s) < 0) {
        report_no_bus(s, "refused the first questions");
        drop_bus(s, HN_STATUS_NO_BUS);
        return false;
    }
    pump(s);
    return s.bus != nullptr;
}

void drop_bus(Service& s, int status) {
    if (s.watched_fd >= 0) Fl::remove_fd(s.watched_fd);
    s.watched_fd = -1;
    s.watched_when = 0;
    Fl::remove_timeout(on_timer);
    if (s.bus) sd_bus_close_unref(s.bus); // closes without flushing: nothing waits on the bus
    s.bus = nullptr;
    s.connect_deadline = 0;
    s.caps_known = false;
    s.status = status;
    if (status == HN_STATUS_NO_BUS) s.failed_at = now_usec();
    for (Slot& slot : s.slots) {
        slot.in_flight = false;
        slot.dirty = slot.wanted; // sent again over the next connection
    }
}

void pump(Service& s) {
    if (!s.bus) return;
    for (;;) {
        const int r = sd_bus_process(s.bus, nullptr);
        if (r < 0) {
            report_no_bus(s, r == -ECONNRESET || r == -ENOTCONN ? "went away" : std::strerror(-r));
            drop_bus(s, HN_STATUS_NO_BUS);
            return;
        }
        if (r == 0) break;
    }
    if (s.connect_deadline) {
        if (sd_bus_is_ready(s.bus) > 0) {
            s.connect_deadline = 0;
        } else if (now_usec() >= s.connect_deadline) {
            report_no_bus(s, "did not answer within 5 seconds");
            drop_bus(s, HN_STATUS_NO_BUS);
            return;
        }
    }
    rewatch(s);
}

void rewatch(Service& s) {
    if (!s.bus) return;
    const int fd = sd_bus_get_fd(s.bus);
    const int events = sd_bus_get_events(s.bus);
    const int when = FL_READ | (events > 0 && (events & POLLOUT) ? FL_WRITE : 0);
    if (fd != s.watched_fd || when != s.watched_when) {
        if (s.watched_fd >= 0) Fl::remove_fd(s.watched_fd);
        if (fd >= 0) Fl::add_fd(fd, when, on_fd, nullptr);
        s.watched_fd = fd;
        s.watched_when = fd >= 0 ? when : 0;
    }
    uint64_t until = UINT64_MAX;
    if (sd_bus_get_timeout(s.bus, &until) < 0) until = UINT64_MAX;
    if (s.connect_deadline && s.connect_deadline < until) until = s.connect_deadline;
    Fl::remove_timeout(on_timer);
    if (until == UINT64_MAX) return;
    const uint64_t now = now_usec();
    Fl::add_timeout(until > now ? static_cast<double>(until - now) / 1e6 : 0.0, on_timer);
}

} // namespace notify
