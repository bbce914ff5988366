// Message queues: posted messages, cross-thread sends, waiting (in FLTK's wait once the display
// is open) and the nested modal loop.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "win_types.h"

namespace winsys {

// A send from another thread waiting to be handled by the queue's thread.
struct SendRequest {
    HwMessage m{};
    HwResult result = 0;
    bool done = false;
};

} // namespace winsys

struct HwQueueRec {
    ~HwQueueRec(); // closes wake_fd: whoever still holds the queue may still write it
    std::thread::id thread;
    int wake_fd = -1;        // an eventfd: written by posts, sends and the signal handler
    bool main = false;       // the process's main thread: receives the quit of SIGTERM and SIGINT
    bool fd_watched = false; // registered with FLTK's wait
    std::chrono::steady_clock::time_point polled; // FLTK's events last looked at
    std::mutex mutex;
    std::condition_variable send_done;
    std::deque<HwMessage> posted;
    std::deque<winsys::SendRequest*> sends;
    bool closed = false;    // destroyed, or its thread left its message loop
    bool destroyed = false; // by its thread: takes no more posts
    bool exempt = false;
};

namespace winsys {

std::shared_ptr<Queue> current_queue();
// Queues the message and wakes the queue's thread; false when the queue is closed.
bool queue_post(Queue& q, const HwMessage& m);
// Ends the waiting of pending sends with the answer 0: of all (win 0) or of one window.
void queue_release_sends(Queue& q, HWIN win);
// Closes the queue for good: every waiting send is released with the answer 0, later ones
// return 0 at once.
void queue_close(Queue& q);
// Handles the sends that wait for the calling thread's queue.
void queue_handle_sends(Queue& q);
// Calls the window procedure on the calling thread; 0 when the window is gone or not its own.
HwResult call_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2);

// The nested loop of message boxes and dialogs: handles sends, dispatches posted messages and
// FLTK events until `done()` holds. An HM_QUIT ends it early and stays queued for the outer
// loop; returns false then.
bool modal_loop(const std::function<bool()>& done);

// From now on the queue's thread waits in FLTK (for X events, timers and the queue at once),
// and sends are handled inside every FLTK wait, nested ones included. The display is open on
// the calling thread, the queue's own.
void fltk_watch_queue(Queue& q);

} // namespace winsys
