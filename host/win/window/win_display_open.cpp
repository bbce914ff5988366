// Opening the X display: FLTK's connection, then what every part of the window system needs.
#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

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

} // namespace
} // namespace winsys

using namespace winsys;

int hwin_open_display(char* why, size_t cb) {
    if (display_open()) return 0;
    read_toolkit_options_homeless();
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
    display_opened_here();
    display_dpi_watch(display_scale_changed);
    Fl::event_dispatch(frame_event_dispatch);
    Fl::add_system_handler(drop_pointer_focus_events, nullptr);
    if (std::shared_ptr<Queue> q = current_queue(); q && !q->fd_watched) fltk_watch_queue(*q);
    return 0;
}
