// Opening the X display and the FLTK side of waiting.
#include "win_display.h"
#include "host_report.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "win_font.h"
#include "win_frame.h"
#include "win_queue.h"
#include "win_x11.h"
#include "win_xerror.h"

namespace winsys {
namespace {

std::atomic<bool> g_open{false};
std::thread::id g_ui_thread;

// With the focus on the root (no manager), X reports the window under the pointer gaining and
// losing the keyboard as the pointer moves; FLTK would take those for real focus changes and
// clear the focused field's focus (its lost-focus notice) while nothing moved.
int drop_pointer_focus_events(void* event, void*) {
    const XEvent* e = static_cast<const XEvent*>(event);
    return (e->type == FocusIn || e->type == FocusOut) && e->xfocus.detail == NotifyPointer ? 1 : 0;
}

// Runs inside every FLTK wait, nested ones included (menus, drags): sends are handled there.
void on_queue_fd(int, void* data) {
    queue_handle_sends(*static_cast<Queue*>(data));
}

} // namespace

bool display_open() {
    return g_open.load(std::memory_order_acquire);
}

bool on_ui_thread() {
    return display_open() && std::this_thread::get_id() == g_ui_thread;
}

bool require_ui_thread(const char* what) {
    if (on_ui_thread()) return true;
    hsys_detail::report("%s: %s", what,
                        display_open() ? "only the thread that opened the display may do this"
                                       : "no X display is open");
    return false;
}

void fltk_wait() {
    // Fl::wait() without a time returns at once while no window is shown, and then does not
    // even flush the requests made so far; with a time it blocks on the X connection, the
    // watched fds and the next timer, shown windows or not.
    constexpr double kForever = 1e20;
    Fl::wait(kForever);
}

void fltk_poll() {
    Fl::wait(0.0);
}

void fltk_watch_queue(Queue& q) {
    Fl::add_fd(q.wake_fd, FL_READ, on_queue_fd, &q);
    q.fd_watched = true;
}

void fltk_unwatch_queue(Queue& q) {
    Fl::remove_fd(q.wake_fd);
    q.fd_watched = false;
}

void fltk_collect_widgets() {
    Fl::do_widget_deletion();
}

} // namespace winsys

using namespace winsys;

int hwin_open_display(char* why, size_t cb) {
    if (display_open()) return 0;
    // The font configuration loads meanwhile: the connection, the input method, the
    // program's start-up. A display that does not open leaves it unused.
    font_config_preload();
    // FLTK's own opening ends the process on failure; this one lets the caller say why.
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        const char* name = std::getenv("DISPLAY");
        if (why && cb && name && *name)
            std::snprintf(why, cb, "cannot open the X display \"%s\"", name);
        else if (why && cb)
            std::snprintf(why, cb, "no X display (DISPLAY is not set)");
        return -1;
    }
    x_prefetch_toolkit_atoms(d);
    fl_open_display(d);
    x_prefetch_display_state(d);
    x_errors_install(); // in place of Xlib's own, which end the process on a refused request
    g_ui_thread = std::this_thread::get_id();
    g_open.store(true, std::memory_order_release);
    Fl::event_dispatch(frame_event_dispatch);
    Fl::add_system_handler(drop_pointer_focus_events, nullptr);
    if (std::shared_ptr<Queue> q = current_queue(); q && !q->fd_watched) fltk_watch_queue(*q);
    return 0;
}
