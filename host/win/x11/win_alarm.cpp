// Alarms: the X server's bell, named "note", "warning" or "error" so listeners can tell them apart.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include <chrono>
#include <cstdio>
#include <deque>

#include "host/hwin.h"
#include "host_report.h"
#include "win_display.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bells closer than this sound as one to a person: those that follow wait for their turn.
constexpr auto kBellGap = std::chrono::milliseconds(150);
// More waiting than this would go on sounding long after what they were for.
constexpr size_t kMostWaiting = 8;

struct Bell {
    const char* name;
    int percent;
};
constexpr Bell kBells[] = {{"note", 50}, {"warning", 75}, {"error", 100}};

// The UI thread's bells: when the last rang, and those waiting for a timer of its loop.
struct Ringing {
    Clock::time_point last{};
    std::deque<int> waiting;
    bool timer = false;
};
Ringing g_ringing;

bool ring(int kind) {
    const Bell& b = kBells[kind - HW_ALARM_NOTE];
    Bool ok = XkbBell(fl_display, None, b.percent, XInternAtom(fl_display, b.name, False));
    XFlush(fl_display);
    g_ringing.last = Clock::now();
    return ok;
}

void ring_next(void*) {
    g_ringing.timer = false;
    if (g_ringing.waiting.empty() || !winsys::display_open()) return;
    ring(g_ringing.waiting.front());
    g_ringing.waiting.pop_front();
    if (!g_ringing.waiting.empty()) {
        Fl::add_timeout(std::chrono::duration<double>(kBellGap).count(), ring_next);
        g_ringing.timer = true;
    }
}

} // namespace

int hwin_alarm(int kind) {
    if (kind < HW_ALARM_NOTE || kind > HW_ALARM_ERROR) {
        hsys_detail::report("alarm kind %d is not known", kind);
        return 0;
    }
    if (!winsys::require_ui_thread("cannot ring the alarm")) return 0;
    const auto since = Clock::now() - g_ringing.last;
    if (!g_ringing.timer && since >= kBellGap) return ring(kind) ? 1 : 0;
    if (g_ringing.waiting.size() >= kMostWaiting) return 0;
    g_ringing.waiting.push_back(kind);
    if (!g_ringing.timer) {
        Fl::add_timeout(std::chrono::duration<double>(kBellGap - since).count(), ring_next);
        g_ringing.timer = true;
    }
    return 1;
}
