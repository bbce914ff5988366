// The notification service's calls: opening and closing, posting and withdrawing notices.
#include <cstdio>

#include "notify_internal.h"
#include "win_display.h"

using namespace notify;

namespace {

// Keeps what the owner wants in the service's slots and leaves the sending to the bus code, so a
// post answers 1 once the notice is stored, not once it is shown. Opening sets the owner; without
// one, or off the UI thread, posting and withdrawing answer 0. Both change the slot first, then
// flush it, then rewatch the bus, because a queued call changes the events and the timeout to wait
// for. Closing drops the connection and empties the slots.
bool usable_slot(int slot) {
    return slot >= 0 && slot < HN_SLOTS && winsys::on_ui_thread() && service().owner != 0;
}

// After a failed connection a post tries again, but no sooner than kRetryUsec after it (the
// watch on the bus socket's folder clears the wait as soon as the socket is back).
void reconnect_if_due(Service& s) {
    // A failed_at of 0 holds nothing back. After a failure at 100 s, a post at 130 s returns here
    // and one at 160 s connects.
    if (s.bus || (s.failed_at && now_usec() - s.failed_at < kRetryUsec)) return;
    connect_bus(s);
}

// The server has said who it is, or there is none to say it.
bool server_answered(const Service& s) {
    return (s.caps_known && !s.server.empty()) || s.status == HN_STATUS_NO_BUS ||
           s.status == HN_STATUS_NO_SERVER;
}

} // namespace

int hnotify_open(HWIN owner, HwMsg msg, const char* app_name, const char* desktop_entry) {
    if (!winsys::require_ui_thread("cannot open desktop notices") || !owner) return 0;
    Service& s = service();
    s.owner = owner;
    s.msg = msg;
    s.app_name = app_name ? app_name : "";
    s.desktop_entry = desktop_entry ? desktop_entry : "";
    if (s.bus) return 1;
    s.status = HN_STATUS_IDLE;
    s.remembered = read_memory();
    if (!s.remembered.ids.empty()) {
        s.memory_stale = true; // what the file holds is rewritten, or removed, once withdrawn
        connect_bus(s);
    }
    return 1;
}

void hnotify_close(void) {
    if (!winsys::on_ui_thread()) return;
    Service& s = service();
    withdraw_all_now(s);
    stop_watching_for_bus(s);
    drop_bus(s, HN_STATUS_OFF);
    for (Slot& slot : s.slots)
        slot = Slot{};
    s.owner = 0;
    s.failed_at = 0;
    s.remembered = Remembered{};
}

int hnotify_status(void) {
    return service().status;
}

int hnotify_describe(char* buf, size_t size) {
    if (!buf || size == 0) return 0;
    Service& s = service();
    if (s.owner && !s.bus && s.status == HN_STATUS_IDLE && winsys::on_ui_thread() && connect_bus(s))
        pump_for(s, kEndingWaitUsec, server_answered);
    if (s.bus) rewatch(s);
    const char* what = s.status == HN_STATUS_OFF || s.status == HN_STATUS_IDLE ? "off"
                       : s.status == HN_STATUS_CONNECTING                      ? "waiting for the session bus"
                       : s.status == HN_STATUS_NO_SERVER                       ? "no notification server"
                       : s.status == HN_STATUS_NO_BUS                          ? "no session bus"
                       : s.server.empty()                                      ? "a notification server"
                                                                               : s.server.c_str();
    std::snprintf(buf, size, "%s", what);
    return 1;
}

int hnotify_post(int n, const HnNotice* notice) {
    if (!usable_slot(n) || !notice) return 0;
    Service& s = service();
    Slot& slot = s.slots[n];
    slot.urgency = notice->urgency;
    slot.expire_ms = notice->stays ? 0 : -1;
    slot.icon = notice->icon ? notice->icon : "";
    slot.summary = notice->summary ? notice->summary : "";
    slot.body = notice->body ? notice->body : "";
    for (int i = 0; i < 2 * HN_MAX_ACTIONS; i++)
        slot.actions[i] = notice->actions[i] ? notice->actions[i] : "";
    slot.wanted = true;
    slot.dirty = true;
    tell_held(s);
    reconnect_if_due(s);
    flush_slot(s, n);
    rewatch(s);
    return 1;
}

int hnotify_withdraw(int n) {
    if (!usable_slot(n)) return 0;
    Service& s = service();
    Slot& slot = s.slots[n];
    // If a Notify is in flight, flush_slot does nothing yet; its reply brings the id and flushes
    // again, which closes the notice.
    slot.wanted = false;
    slot.dirty = false;
    flush_slot(s, n);
    rewatch(s);
    return 1;
}
