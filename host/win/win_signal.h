// SIGTERM and SIGINT become HM_QUIT on the main thread's queue.
#pragma once

namespace winsys {

// Installs the handlers for the main thread's queue, whose wake fd they write to.
void signals_attach(int wake_fd);
void signals_detach();
// True once after a signal arrived (the queue then posts itself the quit).
bool signals_take_pending();

} // namespace winsys
