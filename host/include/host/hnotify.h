// Desktop notices through the session bus's notification server, and the sound theme's events.
//
// Like every call of the window system, a call here answers 0 when it could do nothing (not the
// UI thread, not open, no such slot), else 1. Nothing here waits for the bus: calls go out
// asynchronously with time limits, their answers are read in the UI thread's wait, and a bus
// that is missing, slow or silent only means that no notice is shown. A notice lives in one of
// HN_SLOTS slots: posting to a slot again replaces its notice in place, withdrawing closes it.
// What the user does with a notice is posted to the owner window as the message given to
// hnotify_open, with the slot as the first parameter and an HN_EVENT_* as the second.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hwin_types.h"

#define HN_SLOTS 4
#define HN_MAX_ACTIONS 2

enum : int { HN_URGENCY_LOW = 0, HN_URGENCY_NORMAL = 1, HN_URGENCY_CRITICAL = 2 };

// The second parameter of the owner's message.
enum : uint32_t {
    HN_EVENT_DISMISSED = 1, // the user closed the notice
    HN_EVENT_EXPIRED = 2,   // the server took it down after its time
    HN_EVENT_ACTION = 16,   // HN_EVENT_ACTION + n: the user chose action n of the notice
};

// What hnotify_status answers.
enum : int {
    HN_STATUS_OFF = 0,        // not open
    HN_STATUS_CONNECTING = 1, // the bus or the server has not answered yet
    HN_STATUS_READY = 2,      // a notification server answers
    HN_STATUS_NO_SERVER = 3,  // the bus answers, but no notification server is on it
    HN_STATUS_NO_BUS = 4,     // no session bus, or one that did not answer in time
    HN_STATUS_IDLE = 5,       // open, but no notice has needed the bus yet
};

struct HnNotice {
    int urgency;      // HN_URGENCY_*
    const char* icon; // an icon name of the theme, or null
    const char* summary;
    const char* body;
    // Up to HN_MAX_ACTIONS pairs of a key and its label, offered where the server has actions.
    const char* actions[2 * HN_MAX_ACTIONS];
    int stays; // 1: shown until withdrawn or closed by the user; 0: for the server's usual time
};

// Opens the service: events go to `owner` as `msg`. app_name names the program in every notice,
// desktop_entry its desktop entry (the hint "desktop-entry"). The session bus
// (DBUS_SESSION_BUS_ADDRESS, else the user's runtime folder) and its library are taken only
// when the first notice is posted, or at once where an earlier run left notices shown: those
// are withdrawn (the ids of what is shown are kept in $XDG_RUNTIME_DIR/talmo-notices). While
// the bus is gone its socket's folder is watched, and a notice wanted goes out as soon as the
// bus is back. A second call while open only changes the owner.
HOST_API int hnotify_open(HWIN owner, HwMsg msg, const char* app_name, const char* desktop_entry);
// Withdraws the notices shown, waiting for the server at most 0.3 s, and drops the connection.
HOST_API void hnotify_close(void);
HOST_API int hnotify_status(void);
// The server's name and version ("dunst 1.9.0"), or why none answers, into buf; connects to
// the bus first where nothing has yet (waiting at most 0.3 s for its answer).
HOST_API int hnotify_describe(char* buf, size_t size);

// Shows the notice in the slot, or replaces the one shown there. The texts are copied.
HOST_API int hnotify_post(int slot, const HnNotice* notice);
// Closes the slot's notice, if one is shown or on its way.
HOST_API int hnotify_withdraw(int slot);

// Plays the sound theme's event (an id such as "dialog-warning") where a sound server plays
// sound, on a short-lived thread of its own; 0 when a sound is still playing. Any thread.
HOST_API int hnotify_sound(const char* event_id, const char* description);
