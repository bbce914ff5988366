// SIGTERM and SIGINT become HM_QUIT on the main thread's queue; the ending's deadline.
#pragma once

namespace winsys {

// Installs the handlers for the main thread's queue, whose wake fd they write to.
void signals_attach(int wake_fd);
// The queue is gone: signals wake nothing. Unless the program made the handling lasting
// (hwin_end_within), the two signals take their default action again.
void signals_detach();
// True once after a signal arrived (the queue then posts itself the quit).
bool signals_take_pending();
// The main thread's queue is excluded from shutdown (or no longer): a signal then posts no quit,
// and nothing waiting gives up for it.
void signals_exempt(bool exempt);

// From now on the process ends with `status` at the latest after the deadline of
// hwin_end_within (`fallback_ms` when the program set none), whatever it is doing then. Only
// the first call counts. Async-signal-safe.
void ending_deadline_arm(int status, int fallback_ms);
// What ends the process, as the program gave it to hwin_end_within; null when it gave none.
// Async-signal-safe.
void (*ending_process())(int status);

} // namespace winsys
