// Message queues: posted messages, cross-thread sends, waiting (in FLTK's wait once the display
// is open) and the nested modal loop.
#include "win_queue.h"
#include "host_report.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "win_display.h"
#include "win_signal.h"
#include "win_table.h"

namespace winsys {
namespace {

// Marks the queue closed and releases every waiting send with the answer 0, waking the senders
// after the unlock. Destroying it also drops what was posted and refuses further posts.
void close_queue(Queue& q, bool destroy) {
    {
        std::lock_guard lock(q.mutex);
        q.closed = true;
        for (SendRequest* r : q.sends)
            r->done = true;
        q.sends.clear();
        if (destroy) {
            q.destroyed = true;
            q.posted.clear();
        }
    }
    q.send_done.notify_all();
}

// The calling thread's queue. If the thread ends without destroying it, its windows' senders
// must not wait for ever: the holder's destructor closes the queue.
struct QueueHolder {
    std::shared_ptr<Queue> q;
    ~QueueHolder() {
        if (q) close_queue(*q, false);
    }
};
thread_local QueueHolder t_queue;

// The descriptor stays open while the queue lives, so no lock is needed to write it.
void wake(Queue& q) {
    if (q.wake_fd < 0) return;
    uint64_t one = 1;
    ssize_t n = write(q.wake_fd, &one, sizeof one);
    (void)n; // a full counter already wakes the reader
}

// A signal's quit takes its place among posted messages when the queue is next touched.
void absorb_signal_locked(Queue& q) {
    if (q.main && signals_take_pending() && !q.exempt) q.posted.push_back({0, HM_QUIT, 0, 0});
}

void drain(int fd) {
    uint64_t value;
    ssize_t n = read(fd, &value, sizeof value);
    (void)n;
}

// Handles the oldest waiting send, if there is one: its window procedure runs with the mutex
// free, and its sender is woken only once the mutex is free again (woken while it is held, the
// sender would wake a second time, to wait for it).
bool handle_next_send(Queue& q) {
    SendRequest* r;
    {
        std::lock_guard lock(q.mutex);
        if (q.sends.empty()) return false;
        r = q.sends.front();
        q.sends.pop_front();
    }
    const HwResult result = call_proc(r->m.win, r->m.msg, r->m.p1, r->m.p2);
    {
        std::lock_guard lock(q.mutex);
        r->result = result;
        r->done = true; // from here on r may be gone: its sender can return at any moment
    }
    q.send_done.notify_all();
    return true;
}

enum class Step { Message, Handled, Empty };

// One step of a loop: a waiting send is handled first, then the oldest posted message is taken.
Step next_step(Queue& q, HwMessage& out) {
    if (handle_next_send(q)) return Step::Handled;
    std::lock_guard lock(q.mutex);
    absorb_signal_locked(q);
    if (!q.posted.empty()) {
        out = q.posted.front();
        q.posted.pop_front();
        return Step::Message;
    }
    return Step::Empty;
}

// FLTK's own loops, a pull-down menu's, end only on a key or a click: a quit that comes while
// one runs gives it an Escape, so that the program's loop gets the quit at once. Such a loop
// holds the pointer grab with a window of FLTK's, which is no window of the host (those carry
// their handle as user data).
void end_toolkit_loop(Queue& q) {
    Fl_Window* grab = Fl::grab();
    if (!grab || grab->user_data()) return;
    bool quit;
    {
        std::lock_guard lock(q.mutex);
        absorb_signal_locked(q);
        quit = std::any_of(q.posted.begin(), q.posted.end(),
                           [](const HwMessage& m) { return m.msg == HM_QUIT; });
    }
    if (!quit) return;
    const int key = Fl::e_keysym;
    Fl::e_keysym = FL_Escape;
    grab->handle(FL_KEYBOARD);
    Fl::e_keysym = key;
}

// Runs inside every FLTK wait, nested ones included (menus, drags): sends are handled there.
void on_queue_fd(int, void* data) {
    Queue& q = *static_cast<Queue*>(data);
    queue_handle_sends(q);
    end_toolkit_loop(q);
}

// One wait of FLTK until an X event, a timer or the watched queue fd, whatever is shown.
void fltk_wait() {
    // Fl::wait() without a time returns at once while no window is shown, and then does not
    // even flush the requests made so far; with a time it blocks on the X connection, the
    // watched fds and the next timer, shown windows or not.
    constexpr double kForever = 1e20;
    Fl::wait(kForever);
}

// Handles what FLTK has now (X events, due timers, the queue fd) without waiting.
void fltk_poll() {
    Fl::wait(0.0);
}

void fltk_unwatch_queue(Queue& q) {
    Fl::remove_fd(q.wake_fd);
    q.fd_watched = false;
}

void wait_for_work(Queue& q) {
    if (q.fd_watched) {
        fltk_wait();
        q.polled = std::chrono::steady_clock::now();
        return;
    }
    pollfd p{q.wake_fd, POLLIN, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
        if (q.main) return; // a signal: let the loop look at its flag
    }
    drain(q.wake_fd);
}

// Posted messages that keep coming must not starve X events and timers (painting, input):
// between messages FLTK is looked at, without waiting, every few milliseconds.
void poll_between_messages(Queue& q) {
    constexpr auto kEvery = std::chrono::milliseconds(5);
    if (!q.fd_watched) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - q.polled < kEvery) return;
    q.polled = now;
    fltk_poll();
}

} // namespace

std::shared_ptr<Queue> current_queue() {
    return t_queue.q;
}

bool queue_post(Queue& q, const HwMessage& m) {
    std::lock_guard lock(q.mutex);
    if (q.destroyed) return false;
    absorb_signal_locked(q);
    q.posted.push_back(m);
    wake(q);
    return true;
}

void queue_release_sends(Queue& q, HWIN win) {
    size_t released;
    {
        std::lock_guard lock(q.mutex);
        released = std::erase_if(q.sends, [&](SendRequest* r) {
            if (win != 0 && r->m.win != win) return false;
            r->result = 0;
            r->done = true;
            return true;
        });
    }
    if (released) q.send_done.notify_all();
}

void queue_close(Queue& q) {
    close_queue(q, false);
}

void queue_handle_sends(Queue& q) {
    drain(q.wake_fd);
    while (handle_next_send(q)) {
    }
}

HwResult call_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    WinRec* rec = table_find_own(win);
    if (!rec) return 0;
    HwProc proc = rec->cls->proc; // every class has one: registering refuses a class without
    return proc ? proc(win, msg, p1, p2) : 0;
}

bool modal_loop(const std::function<bool()>& done) {
    std::shared_ptr<Queue> q = t_queue.q;
    if (!q) return false;
    while (!done()) {
        HwMessage m;
        switch (next_step(*q, m)) {
        case Step::Message:
            if (m.msg == HM_QUIT) {
                std::lock_guard lock(q->mutex);
                q->posted.push_front(m); // for the outer loop, which then ends
                wake(*q);
                return false;
            }
            poll_between_messages(*q);
            hwin_dispatch(&m);
            break;
        case Step::Handled: break;
        case Step::Empty: wait_for_work(*q); break;
        }
    }
    return true;
}

void fltk_watch_queue(Queue& q) {
    Fl::add_fd(q.wake_fd, FL_READ, on_queue_fd, &q);
    q.fd_watched = true;
}

} // namespace winsys

HwQueueRec::~HwQueueRec() {
    if (wake_fd >= 0) close(wake_fd);
}

using namespace winsys;

HQUEUE hwin_queue_create(void) {
    if (t_queue.q) return t_queue.q.get();
    auto q = std::make_shared<Queue>();
    q->thread = std::this_thread::get_id();
    q->wake_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (q->wake_fd < 0) {
        hsys_detail::report("cannot create a message queue: %s", std::strerror(errno));
        return nullptr;
    }
    q->main = gettid() == getpid();
    if (q->main) signals_attach(q->wake_fd);
    if (display_open() && on_ui_thread()) fltk_watch_queue(*q);
    t_queue.q = q;
    return q.get();
}

void hwin_queue_destroy(HQUEUE queue) {
    std::shared_ptr<Queue> q = t_queue.q;
    if (!queue) return;
    if (q.get() != queue) {
        hsys_detail::report("a message queue can only be destroyed by its own thread");
        return;
    }
    if (q->main) signals_detach();
    if (q->fd_watched) fltk_unwatch_queue(*q);
    close_queue(*q, true);
    t_queue.q.reset();
    if (on_ui_thread()) Fl::do_widget_deletion(); // the widgets whose deletion was deferred
}

void hwin_queue_exempt_shutdown(HQUEUE queue, int exempt) {
    if (!queue) return;
    std::lock_guard lock(queue->mutex);
    queue->exempt = exempt != 0;
    if (queue->main) signals_exempt(queue->exempt);
}

int hwin_get_message(HwMessage* out) {
    std::shared_ptr<Queue> q = t_queue.q;
    if (!q) {
        hsys_detail::report("hwin_get_message: the calling thread has no message queue");
        *out = {0, HM_QUIT, 0, 0};
        return 0;
    }
    {
        std::lock_guard lock(q->mutex);
        q->closed = false; // in its loop again: sends wait for it
    }
    for (;;) {
        HwMessage m;
        switch (next_step(*q, m)) {
        case Step::Message:
            *out = m;
            if (m.msg != HM_QUIT) {
                poll_between_messages(*q);
                return 1;
            }
            close_queue(*q, false); // out of its loop: nothing may wait for it now
            return 0;
        case Step::Handled: break;
        case Step::Empty: wait_for_work(*q); break;
        }
    }
}

HwResult hwin_dispatch(const HwMessage* m) {
    if (!m || m->win == 0) return 0;
    return call_proc(m->win, m->msg, m->p1, m->p2);
}

int hwin_post(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    std::shared_ptr<Queue> q;
    if (win == 0) {
        q = t_queue.q;
    } else {
        table_read(win, [&](WinRec& rec) { q = rec.queue; });
    }
    return q && queue_post(*q, {win, msg, p1, p2}) ? 1 : 0;
}

HwResult hwin_send(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    std::shared_ptr<Queue> q;
    bool own = false;
    table_read(win, [&](WinRec& rec) {
        q = rec.queue;
        own = rec.thread == std::this_thread::get_id();
    });
    if (!q) return 0;
    if (own) return call_proc(win, msg, p1, p2);
    SendRequest req;
    req.m = {win, msg, p1, p2};
    {
        std::lock_guard lock(q->mutex);
        if (q->closed) return 0;
        q->sends.push_back(&req);
    }
    // The receiver is woken with the mutex free: even when it runs at once in this thread's
    // place, it never waits for this thread to let the mutex go.
    wake(*q);
    std::unique_lock lock(q->mutex);
    q->send_done.wait(lock, [&] { return req.done; });
    return req.result;
}
