// The X display and the program's ending: opening the display, the end by a signal or by the
// loss of the connection.
//
// Like every call of the window system, hwin_open_display answers 1 when the display is open and
// 0 when it cannot be opened; the other two calls answer nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hwin_types.h"

// Opens the X display for this process, once; the calling thread becomes the UI thread, the
// only one that draws. 0 with the reason in `why` when there is no display to open.
HOST_API int hwin_open_display(char* why, size_t cb);

// SIGTERM and SIGINT post HM_QUIT to the main thread's queue (unless it is exempt), so that the
// program's loop ends and it tears down in order. A program calls this once, first thing: from
// then on the two signals are caught in every state, before any queue exists and after the last
// is gone, and once one has come the process ends with status 0 at the latest `ms` milliseconds
// later, also when its orderly ending is stuck (a blocked read, a join that never returns).
// The library never ends the process itself: it calls `end_process` (not null) with the status,
// from a signal handler, so the function must be async-signal-safe and must not return (the
// program's _exit).
HOST_API void hwin_end_within(uint32_t ms, void (*end_process)(int status));
// What the program does when the connection to the X display is lost. The host says so in one
// line on standard error, releases every send that waits for the thread that held the display,
// asks every thread to end (hthr_request_quit) and calls `stop` on that thread, which joins the
// program's threads; then the process ends with status 1, through the `end_process` given to
// hwin_end_within (a program that gave none is ended by Xlib), at the latest after the time
// given there (a second when none was). Nothing touches the display any more: no window is
// destroyed and no exit handler runs. A request the X server refuses (BadAlloc, BadLength, ...)
// is reported in one line and the program goes on.
HOST_API void hwin_on_display_lost(void (*stop)(void));
