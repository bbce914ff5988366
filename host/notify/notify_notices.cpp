// The notification server's side of the service: what it can do, the slots' Notify and
// CloseNotification calls, and its signals (a notice closed, an action chosen, the server gone).
#include <cstdio>
#include <cstring>

#include "host/hwin_queue.h"
#include "notify_internal.h"

namespace notify {
namespace {

// Brings the notification server in line with the slots, through asynchronous calls whose answers
// arrive as callbacks while the bus is processed. A session first subscribes to signals, then asks
// for the server's capabilities; that answer opens the gate in flush_slot and sends what is
// waiting. Each slot has at most one current Notify on its way, and its reply supplies the id and
// flushes the slot again. Signals from the server find their slot by that id and become messages
// posted to the owner. A change of server voids the ids and starts the questions over.
constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// The server's reason in NotificationClosed for a notice closed by CloseNotification.
constexpr uint32_t kClosedByCall = 3;

// A call's data: its slot and the slot's generation when it went out.
void* call_data(int n, uint32_t generation) {
    // Packs both numbers into the pointer, so nothing has to be allocated or freed: slot 2 with
    // generation 5 gives 2 + 5 * 256 = 1282, and on_notify_reply takes 2 from the low 8 bits and 5
    // from the rest. Slot numbers must stay below 256.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(n) | static_cast<uintptr_t>(generation) << 8);
}

bool is_error(const sd_bus_message* reply, const char* name) {
    return sd().message_is_method_error(const_cast<sd_bus_message*>(reply), name) > 0;
}

// A signal of the server counts only from the unique name that owns the server's name now: any
// program on the bus can send one that says it comes from the server.
bool from_server(const Service& s, sd_bus_message* m) {
    const char* sender = sd().message_get_sender(m);
    return sender && !s.server_owner.empty() && s.server_owner == sender;
}

// The notices that an earlier run left with this very server are withdrawn; those of another
// bus or server went with it.
void withdraw_remembered(Service& s) {
    if (s.remembered.ids.empty()) return;
    sd_id128_t id{};
    char hex[33] = "";
    if (sd().get_bus_id(s.bus, &id) >= 0)
        for (int i = 0; i < 16; i++)
            std::snprintf(hex + 2 * i, 3, "%02x", id.bytes[i]);
    if (s.remembered.bus_id == hex && s.remembered.owner == s.server_owner)
        for (uint32_t old : s.remembered.ids)
            sd().call_method_async(s.bus, nullptr, kName, kPath, kName, "CloseNotification", nullptr, nullptr,
                                   "u", old);
    s.remembered = Remembered{};
    remember_shown(s);
}

// A failed call: without a server on the bus, notices wait for one to come; one that does not
// answer in time, or refuses, is said once.
void note_failure(Service& s, sd_bus_message* reply) {
    if (is_error(reply, SD_BUS_ERROR_SERVICE_UNKNOWN) || is_error(reply, SD_BUS_ERROR_NAME_HAS_NO_OWNER)) {
        s.status = HN_STATUS_NO_SERVER;
        if (!s.reported_no_server)
            tell(s, "no desktop notices: no notification server on the session bus; the alarm rings the bell "
                    "alone");
        s.reported_no_server = true;
        return;
    }
    if (s.reported_timeout) return;
    s.reported_timeout = true;
    const sd_bus_error* e = sd().message_get_error(reply);
    tell(s, std::string("the notification server did not answer: ") +
                (e && e->message ? e->message : "no reason given"));
}

int on_caps(sd_bus_message* reply, void*, sd_bus_error*) {
    Service& s = service();
    s.caps_known = true;
    s.has_actions = false;
    if (sd().message_is_method_error(reply, nullptr)) {
        note_failure(s, reply);
        return 0;
    }
    // The bus itself names who answered: the server's owner, until the bus says it changed.
    const char* sender = sd().message_get_sender(reply);
    if (sender && sender[0] == ':') s.server_owner = sender;
    withdraw_remembered(s);
    if (sd().message_enter_container(reply, 'a', "s") > 0) {
        const char* cap = nullptr;
        while (sd().message_read(reply, "s", &cap) > 0)
            if (std::strcmp(cap, "actions") == 0) s.has_actions = true;
        sd().message_exit_container(reply);
    }
    s.status = HN_STATUS_READY;
    flush_all(s);
    return 0;
}

int on_server_info(sd_bus_message* reply, void*, sd_bus_error*) {
    const char *name = nullptr, *vendor = nullptr, *version = nullptr;
    if (!sd().message_is_method_error(reply, nullptr) &&
        sd().message_read(reply, "sss", &name, &vendor, &version) > 0)
        service().server = std::string(name) + " " + version;
    return 0;
}

int ask_server(Service& s) {
    int r =
        sd().call_method_async(s.bus, nullptr, kName, kPath, kName, "GetCapabilities", on_caps, nullptr, "");
    if (r >= 0)
        r = sd().call_method_async(s.bus, nullptr, kName, kPath, kName, "GetServerInformation",
                                   on_server_info, nullptr, "");
    return r;
}

int on_notify_reply(sd_bus_message* reply, void* data, sd_bus_error*) {
    Service& s = service();
    const uintptr_t bits = reinterpret_cast<uintptr_t>(data);
    const int n = static_cast<int>(bits & 0xFF);
    Slot& slot = s.slots[n];
    if (static_cast<uint32_t>(bits >> 8) != slot.generation) return 0; // to a server that left
    slot.in_flight = false;
    if (sd().message_is_method_error(reply, nullptr)) {
        note_failure(s, reply);
        slot.dirty = slot.wanted; // again with the next post, or when a server comes
        return 0;
    }
    uint32_t id = 0;
    if (sd().message_read(reply, "u", &id) <= 0 || id == 0) {
        // Without its id the notice could be neither updated nor closed. The server is asked
        // afresh, and what is wanted goes out as new once it answers; a server whose next
        // answer is no better hears of the notice again only with the owner's next post.
        if (!s.reported_unreadable)
            tell(s, "the notification server's answer to a notice cannot be read (not a notice's id); asking "
                    "the server again");
        s.reported_unreadable = true;
        slot.id = 0;
        slot.dirty = slot.wanted && ++s.unreadable_in_a_row == 1;
        if (s.caps_known) {
            s.caps_known = false;
            s.status = HN_STATUS_CONNECTING;
            if (ask_server(s) < 0) s.caps_known = true;
        }
        return 0;
    }
    s.unreadable_in_a_row = 0;
    slot.id = id;
    s.status = HN_STATUS_READY;
    remember_shown(s);
    flush_slot(s, n); // withdrawn or changed while the call was on its way
    return 0;
}

int append_notice(Service& s, sd_bus_message* m, const Slot& slot) {
    int r = sd().message_append(m, "susss", s.app_name.c_str(), slot.id, slot.icon.c_str(),
                                slot.summary.c_str(), slot.body.c_str());
    if (r >= 0) r = sd().message_open_container(m, 'a', "s");
    for (int i = 0; r >= 0 && s.has_actions && i < HN_MAX_ACTIONS; i++)
        if (!slot.actions[2 * i].empty())
            r = sd().message_append(m, "ss", slot.actions[2 * i].c_str(), slot.actions[2 * i + 1].c_str());
    if (r >= 0) r = sd().message_close_container(m);
    if (r >= 0)
        r = sd().message_append(m, "a{sv}", 2, "urgency", "y", static_cast<uint8_t>(slot.urgency),
                                "desktop-entry", "s", s.desktop_entry.c_str());
    if (r >= 0) r = sd().message_append(m, "i", slot.expire_ms);
    return r;
}

void send_notify(Service& s, int n) {
    Slot& slot = s.slots[n];
    sd_bus_message* m = nullptr;
    int r = sd().message_new_method_call(s.bus, &m, kName, kPath, kName, "Notify");
    if (r >= 0) r = append_notice(s, m, slot);
    if (r >= 0)
        r = sd().call_async(s.bus, nullptr, m, on_notify_reply, call_data(n, slot.generation),
                            kCallTimeoutUsec);
    sd().message_unref(m);
    if (r < 0) return; // kept dirty: the next post or connection sends it
    slot.in_flight = true;
    slot.dirty = false;
}

void send_close(Service& s, uint32_t id) {
    sd().call_method_async(s.bus, nullptr, kName, kPath, kName, "CloseNotification", nullptr, nullptr, "u",
                           id);
}

int find_slot(const Service& s, uint32_t id) {
    // Slots without a shown notice hold id 0, so an id of 0 must match none.
    for (int n = 0; n < HN_SLOTS; n++)
        if (id && s.slots[n].id == id) return n;
    return -1;
}

int on_closed(sd_bus_message* m, void*, sd_bus_error*) {
    Service& s = service();
    if (!from_server(s, m)) return 0;
    uint32_t id = 0, reason = 0;
    if (sd().message_read(m, "uu", &id, &reason) < 0) return 0;
    const int n = find_slot(s, id);
    if (n < 0) return 0;
    Slot& slot = s.slots[n];
    slot.id = 0;
    remember_shown(s);
    if (reason == kClosedByCall) return 0;
    slot.wanted = false;
    slot.dirty = false;
    hwin_post(s.owner, s.msg, static_cast<HwParam>(n), reason == 1 ? HN_EVENT_EXPIRED : HN_EVENT_DISMISSED);
    return 0;
}

int on_action(sd_bus_message* m, void*, sd_bus_error*) {
    Service& s = service();
    if (!from_server(s, m)) return 0;
    uint32_t id = 0;
    const char* key = nullptr;
    if (sd().message_read(m, "us", &id, &key) < 0) return 0;
    const int n = find_slot(s, id);
    if (n < 0) return 0;
    for (int i = 0; i < HN_MAX_ACTIONS; i++)
        if (!s.slots[n].actions[2 * i].empty() && s.slots[n].actions[2 * i] == key)
            hwin_post(s.owner, s.msg, static_cast<HwParam>(n), HN_EVENT_ACTION + static_cast<uint32_t>(i));
    return 0;
}

// A server that leaves takes its notices with it; one that comes shows what is wanted.
int on_owner_changed(sd_bus_message* m, void*, sd_bus_error*) {
    Service& s = service();
    const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
    // Only the bus itself says who owns a name; the same signal from anyone else is a forgery.
    const char* sender = sd().message_get_sender(m);
    if (!sender || std::strcmp(sender, "org.freedesktop.DBus") != 0) return 0;
    if (sd().message_read(m, "sss", &name, &old_owner, &new_owner) < 0) return 0;
    if (!name || std::strcmp(name, kName) != 0) return 0;
    forget_server(s);
    s.server_owner = new_owner ? new_owner : "";
    if (new_owner && new_owner[0]) {
        s.status = HN_STATUS_CONNECTING;
        ask_server(s);
    } else {
        s.status = HN_STATUS_NO_SERVER;
    }
    return 0;
}

} // namespace

int start_session(Service& s) {
    int r = sd().match_signal_async(s.bus, nullptr, kName, kPath, kName, "NotificationClosed", on_closed,
                                    nullptr, nullptr);
    if (r >= 0)
        r = sd().match_signal_async(s.bus, nullptr, kName, kPath, kName, "ActionInvoked", on_action, nullptr,
                                    nullptr);
    if (r >= 0)
        r = sd().add_match_async(
            s.bus, nullptr,
            "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
            "member='NameOwnerChanged',arg0='org.freedesktop.Notifications'",
            on_owner_changed, nullptr, nullptr);
    if (r >= 0) r = ask_server(s);
    return r;
}

void flush_slot(Service& s, int n) {
    Slot& slot = s.slots[n];
    if (!s.bus || !s.caps_known || slot.in_flight || s.status == HN_STATUS_NO_SERVER) return;
    if (slot.wanted && slot.dirty) {
        send_notify(s, n);
    } else if (!slot.wanted && slot.id) {
        send_close(s, slot.id);
        slot.id = 0;
        remember_shown(s);
    }
}

namespace {
int g_closes_waited = 0;

int on_close_reply(sd_bus_message*, void*, sd_bus_error*) {
    g_closes_waited--;
    return 0;
}

bool closes_answered(const Service&) {
    return g_closes_waited <= 0;
}
} // namespace

void withdraw_all_now(Service& s) {
    if (!s.bus || !s.caps_known || s.status != HN_STATUS_READY) return;
    g_closes_waited = 0;
    for (Slot& slot : s.slots) {
        slot.wanted = false;
        slot.dirty = false;
        if (!slot.id) continue;
        if (sd().call_method_async(s.bus, nullptr, kName, kPath, kName, "CloseNotification", on_close_reply,
                                   nullptr, "u", slot.id) >= 0)
            g_closes_waited++;
        slot.id = 0;
    }
    if (g_closes_waited == 0) return;
    pump_for(s, kEndingWaitUsec, closes_answered);
    if (closes_answered(s)) remember_shown(s); // else the next run withdraws what is left
}

void flush_all(Service& s) {
    for (int n = 0; n < HN_SLOTS; n++)
        flush_slot(s, n);
}

void forget_server(Service& s) {
    s.caps_known = false;
    s.has_actions = false;
    s.server.clear();
    for (Slot& slot : s.slots) {
        slot.id = 0;
        slot.in_flight = false;
        // Makes replies still under way stale, which allows in_flight to be cleared above. The
        // mask keeps 24 bits, so that with the 8 slot bits the value fits a 32-bit pointer; after
        // 0xFFFFFF comes 0.
        slot.generation = (slot.generation + 1) & 0xFFFFFF;
        slot.dirty = slot.wanted;
    }
}

} // namespace notify
