// Message queues: a queue a thread, posting and sending messages, and the loop that gets and
// dispatches them.
//
// Like every call of the window system, a call here answers 0 (a null queue) when it could do
// nothing, else 1 or what it names: hwin_get_message answers 0 for HM_QUIT alone, hwin_send and
// hwin_dispatch the window procedure's answer (0 when no procedure could run).
#pragma once

#include "host/hwin_types.h"

struct HwMessage {
    HWIN win;
    HwMsg msg;
    HwParam p1;
    HwParam p2;
};

// A queue for the calling thread (one per thread). A thread needs one to create windows or to
// send messages; a thread that only sends never has to read it.
HOST_API HQUEUE hwin_queue_create(void);
HOST_API void hwin_queue_destroy(HQUEUE queue);
// The queue ignores the quit request of a session shutdown (SIGTERM) for good.
HOST_API void hwin_queue_exempt_shutdown(HQUEUE queue, int exempt);

// Waits for the next message of the calling thread's queue. Returns 0 when it is HM_QUIT.
HOST_API int hwin_get_message(HwMessage* out);
HOST_API HwResult hwin_dispatch(const HwMessage* m);

// Post: queue the message and return at once (1, or 0 when the window does not exist).
HOST_API int hwin_post(HWIN win, HwMsg msg, HwParam p1, HwParam p2);
// Send: on the window's own thread a direct call; from another thread it blocks until that
// thread has handled it (also inside a nested modal loop). Returns 0 at once when the window is
// destroyed or its thread has left its message loop, so tear-down never deadlocks.
HOST_API HwResult hwin_send(HWIN win, HwMsg msg, HwParam p1, HwParam p2);
