// The notification service's connection to the session bus, watched by the UI thread's wait:
// no thread of its own, and a timer only while a call or the connection waits for an answer.
#include <FL/Fl.H>
#include <poll.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host_report.h"
#include "notify_internal.h"

namespace notify {
namespace {

// Both callbacks ignore their arguments: there is one Service, and pump works out from its state
// whether input, output or a deadline is due.
void on_fd(int, void*) {
    pump(service());
}

void on_timer(void*) {
    pump(service());
}

// After the socket reappears the daemon may not listen yet: a few tries close behind it.
constexpr int kReconnectTries = 10;
// The first try runs at once, so ten failing tries leave nine gaps and end about 1.8 seconds after
// the socket appeared.
constexpr double kReconnectGapSeconds = 0.2;

void try_reconnect(void*) {
    Service& s = service();
    if (s.bus || !s.owner) return;
    // Clears the wait that reconnect_if_due keeps, so that a post made from now on connects
    // without delay.
    s.failed_at = 0;
    if (!any_wanted(s) && s.remembered.ids.empty()) return; // the next post connects, at once
    // Success here means only that a connection has begun. If it fails later, the folder watch is
    // still there, since pump ends it only once the bus is ready.
    if (connect_bus(s) || --s.reconnect_tries <= 0) return;
    Fl::add_timeout(kReconnectGapSeconds, try_reconnect);
}

void on_bus_folder(int fd, void*) {
    Service& s = service();
    alignas(inotify_event) char buf[4096];
    bool appeared = false;
    // The descriptor does not block, so reading goes on until nothing is left; one read may carry
    // several events.
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            if (e->len && s.socket_name == e->name) appeared = true;
            // Records vary in length: a fixed header, then `len` bytes of NUL-padded name, which
            // is 0 when the event carries no name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    if (!appeared || s.bus) return;
    s.reconnect_tries = kReconnectTries;
    // Tries from an earlier event may still be scheduled; removing them keeps a single series
    // running with a fresh count.
    Fl::remove_timeout(try_reconnect);
    try_reconnect(nullptr);
}

// The folder and name of the session bus's socket, where it has one in the file system.
bool bus_socket(std::string* dir, std::string* name) {
    std::string path;
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) {
        const std::string a = address;
        const size_t at = a.find("unix:path=");
        if (at != 0) return false; // another kind of address, or a list: not watched
        // Cuts off the address's further keys or alternatives: in
        // "unix:path=/run/user/1000/bus,guid=ab" the comma is at 28, so 18 characters from 10 on
        // give "/run/user/1000/bus".
        path = a.substr(10, a.find_first_of(",;") == std::string::npos ? std::string::npos
                                                                       : a.find_first_of(",;") - 10);
        // A '%' starts an escaped byte in a bus address. It is not decoded here, so the name could
        // not be matched with the one inotify reports.
        if (path.find('%') != std::string::npos) return false;
    } else {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || runtime[0] != '/') return false;
        path = std::string(runtime) + "/bus";
    }
    const size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == std::string::npos || slash + 1 == path.size())
        return false;
    *dir = slash == 0 ? "/" : path.substr(0, slash);
    *name = path.substr(slash + 1);
    return true;
}

// Says one reason per outage: repeated failures stay silent until pump sees a connection become
// ready and resets the flag.
void report_no_bus(Service& s, const char* why) {
    if (s.reported_no_bus) return;
    s.reported_no_bus = true;
    tell(s, std::string("no desktop notices: the session bus ") + why + "; the alarm rings the bell alone");
}

} // namespace

// Keeps only the latest report, and passes it on now if some notice is wanted; otherwise the next
// hnotify_post does. With several wanted slots it still appears once, because tell_held empties
// it.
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

// Monotonic time, so setting the system clock moves no deadline; sd-bus gives its timeouts on the
// same clock, which lets rewatch compare the two.
uint64_t now_usec() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1'000'000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

bool any_wanted(const Service& s) {
    for (const Slot& slot : s.slots)
        if (slot.wanted) return true;
    return false;
}

// Does nothing when a watch exists. Where none can be set up, reconnecting is left to later posts.
void watch_for_bus(Service& s) {
    if (s.inotify_fd >= 0 || !s.owner) return;
    std::string dir, name;
    if (!bus_socket(&dir, &name)) return;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return;
    if (inotify_add_watch(fd, dir.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR) < 0) {
        close(fd);
        return;
    }
    s.inotify_fd = fd;
    s.socket_dir = dir;
    s.socket_name = name;
    Fl::add_fd(fd, FL_READ, on_bus_folder, nullptr);
}

void stop_watching_for_bus(Service& s) {
    Fl::remove_timeout(try_reconnect);
    if (s.inotify_fd < 0) return;
    Fl::remove_fd(s.inotify_fd);
    close(s.inotify_fd);
    s.inotify_fd = -1;
}

// Expects no open connection; callers check s.bus first. True means the connection is under way,
// with status and answers following through pump.
bool connect_bus(Service& s) {
    const BusLibrary* lib = bus_library();
    if (!lib) {
        s.status = HN_STATUS_NO_BUS;
        s.failed_at = now_usec();
        return false;
    }
    sd_bus* bus = nullptr;
    // The connection and its authentication go on without blocking; what needs an answer is
    // read in the wait, and a bus that gives none by the deadline is dropped.
    const int r = lib->open_user(&bus);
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
        watch_for_bus(s);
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
    // pump may have dropped the bus already, so the pointer is tested again.
    return s.bus != nullptr;
}

void drop_bus(Service& s, int status) {
    // FLTK must let go of the descriptor before the library closes it, or it would go on polling a
    // closed or reused number.
    if (s.watched_fd >= 0) Fl::remove_fd(s.watched_fd);
    s.watched_fd = -1;
    s.watched_when = 0;
    Fl::remove_timeout(on_timer);
    if (s.bus) sd().close_unref(s.bus); // closes without flushing: nothing waits on the bus
    s.bus = nullptr;
    s.connect_deadline = 0;
    s.caps_known = false;
    s.server_owner.clear();
    s.status = status;
    // Only a lost bus starts the watch; hnotify_close passes HN_STATUS_OFF, so the watch it has
    // just stopped stays off.
    if (status == HN_STATUS_NO_BUS) {
        s.failed_at = now_usec();
        watch_for_bus(s);
    }
    for (Slot& slot : s.slots) {
        slot.in_flight = false;
        slot.dirty = slot.wanted; // sent again over the next connection
    }
}

void pump(Service& s) {
    if (!s.bus) return;
    for (;;) {
        const int r = sd().process(s.bus, nullptr);
        if (r < 0) {
            report_no_bus(s, r == -ECONNRESET || r == -ENOTCONN ? "went away" : std::strerror(-r));
            drop_bus(s, HN_STATUS_NO_BUS);
            return;
        }
        // Each call handles a step at most. Stopping before 0 could leave messages already read
        // into the library's buffer, for which the descriptor would not wake the loop.
        if (r == 0) break;
    }
    if (s.connect_deadline) {
        if (sd().is_ready(s.bus) > 0) {
            s.connect_deadline = 0;
            s.reported_no_bus = false; // a bus lost later is said again
            stop_watching_for_bus(s);
        } else if (now_usec() >= s.connect_deadline) {
            report_no_bus(s, "did not answer within 5 seconds");
            drop_bus(s, HN_STATUS_NO_BUS);
            return;
        }
    }
    rewatch(s);
}

// What the library waits for changes with each message handled or queued, so this must follow
// both; hnotify_post and hnotify_withdraw call it for that reason.
void rewatch(Service& s) {
    if (!s.bus) return;
    const int fd = sd().get_fd(s.bus);
    const int events = sd().get_events(s.bus);
    // Writing is watched only while output is pending: a socket is nearly always writable and
    // would wake the loop without end.
    const int when = FL_READ | (events > 0 && (events & POLLOUT) ? FL_WRITE : 0);
    if (fd != s.watched_fd || when != s.watched_when) {
        if (s.watched_fd >= 0) Fl::remove_fd(s.watched_fd);
        if (fd >= 0) Fl::add_fd(fd, when, on_fd, nullptr);
        s.watched_fd = fd;
        s.watched_when = fd >= 0 ? when : 0;
    }
    uint64_t until = UINT64_MAX;
    if (sd().get_timeout(s.bus, &until) < 0) until = UINT64_MAX;
    if (s.connect_deadline && s.connect_deadline < until) until = s.connect_deadline;
    Fl::remove_timeout(on_timer);
    if (until == UINT64_MAX) return;
    const uint64_t now = now_usec();
    // With `until` 2,500,000 microseconds ahead the timer runs in 2.5 seconds; a time already past
    // gives 0.0 instead of wrapping the unsigned difference.
    Fl::add_timeout(until > now ? static_cast<double>(until - now) / 1e6 : 0.0, on_timer);
}

// Blocks the calling thread outside FLTK's loop until `done` holds, the bus is gone or the time is
// up. It leaves the FLTK watch as it was, so the caller runs rewatch afterwards, as
// hnotify_describe does.
void pump_for(Service& s, uint64_t usec, bool (*done)(const Service&)) {
    const uint64_t until = now_usec() + usec;
    while (s.bus && !done(s)) {
        const int r = sd().process(s.bus, nullptr);
        if (r < 0) {
            drop_bus(s, HN_STATUS_NO_BUS);
            return;
        }
        if (r > 0) continue;
        const uint64_t now = now_usec();
        if (now >= until) return;
        if (sd().wait(s.bus, until - now) < 0) return;
    }
}

} // namespace notify
