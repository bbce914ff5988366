// Opening the X display: FLTK's connection, then what every part of the window system needs.
#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "thread_internal.h"
#include "win_display.h"
#include "win_dpi.h"
#include "win_frame_keys.h"
#include "win_queue.h"
#include "win_scale.h"
#include "win_startup_tuning.h"
#include "win_xerror.h"

namespace winsys {
namespace {

// With the focus on the root (no manager), X reports the window under the pointer gaining and
// losing the keyboard as the pointer moves; FLTK would take those for real focus changes and
// clear the focused field's focus (its lost-focus notice) while nothing moved.
int drop_pointer_focus_events(void* event, void*) {
    const XEvent* e = static_cast<const XEvent*>(event);
    return (e->type == FocusIn || e->type == FocusOut) && e->xfocus.detail == NotifyPointer ? 1 : 0;
}

// FLTK reads its options from its own settings files the first time a control asks for one,
// and writes the user's file back (~/.fltk/fltk.org/fltk.prefs) as it reads it. The read is
// done once here, before any thread runs, with a home that can hold no such file: the program
// writes nothing outside its folders, and every user gets FLTK's default options.
void read_toolkit_options_homeless() {
    static bool read = false;
    if (std::exchange(read, true)) return;
    const char* home = std::getenv("HOME");
    const std::string saved = home ? home : "";
    setenv("HOME", "/dev/null", 1);
    Fl::option(Fl::OPTION_VISIBLE_FOCUS);
    if (home)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
}

// A server busy with many clients connecting at once closes some connections it has accepted
// (measured: about one start in a hundred with sixteen at once) while it serves the others, and
// one started with the session may not listen yet: the connection is asked for again, with
// growing pauses, for two seconds at most. A signal to end stops the asking at once.
constexpr auto kConnectFor = std::chrono::seconds(2);
constexpr auto kFirstPause = std::chrono::milliseconds(20), kLongestPause = std::chrono::milliseconds(320);

Display* connect_with_retries(std::string* error) {
    const auto until = std::chrono::steady_clock::now() + kConnectFor;
    auto pause = kFirstPause;
    for (;;) {
        errno = 0;
        if (Display* d = XOpenDisplay(nullptr)) return d;
        const int err = errno;
        *error = err ? std::strerror(err) : "the server closed the connection";
        const auto now = std::chrono::steady_clock::now();
        if (now >= until || hthr_detail::ending()) return nullptr;
        // In short steps, so that a signal to end is seen within one.
        for (auto slept = std::chrono::milliseconds(0); slept < pause && !hthr_detail::ending();
             slept += std::chrono::milliseconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pause = std::min(2 * pause, kLongestPause);
    }
}

} // namespace
} // namespace winsys

using namespace winsys;

int hwin_open_display(char* why, size_t cb) {
    if (display_open()) return 1;
    read_toolkit_options_homeless();
    // The font configuration loads meanwhile: the connection, the input method, the
    // program's start-up. A display that does not open leaves it unused.
    font_config_preload();
    // A server that closes the connection while a request is being written would end the
    // process with SIGPIPE, unheard: the write fails instead, and the failure is reported.
    signal(SIGPIPE, SIG_IGN);
    // FLTK's own opening ends the process on failure; this one lets the caller say why.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        if (why && cb) std::snprintf(why, cb, "no X display (DISPLAY is not set)");
        return 0;
    }
    std::string error;
    Display* d = connect_with_retries(&error);
    if (!d && hthr_detail::ending()) {
        if (why && cb)
            std::snprintf(why, cb, "asked to end before the X display \"%s\" opened (%s)", name,
                          error.c_str());
        return 0;
    }
    if (!d) {
        if (why && cb) std::snprintf(why, cb, "cannot open the X display \"%s\": %s", name, error.c_str());
        return 0;
    }
    x_prefetch_toolkit_atoms(d);
    fl_open_display(d);
    x_prefetch_display_state(d);
    x_errors_install(); // in place of Xlib's own, which end the process on a refused request
    display_opened_here();
    display_dpi_watch(display_scale_changed);
    Fl::event_dispatch(frame_event_dispatch);
    Fl::add_system_handler(drop_pointer_focus_events, nullptr);
    if (std::shared_ptr<Queue> q = current_queue(); q && !q->fd_watched) fltk_watch_queue(*q);
    return 1;
}
