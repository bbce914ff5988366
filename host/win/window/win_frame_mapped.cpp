// Acting on a frame once the X server reports its window mapped.
#include "win_frame_mapped.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <vector>

#include "win_frame_layout.h"
#include "win_table.h"
#include "win_x11.h"

namespace winsys {
namespace {

struct MapWait {
    HWIN frame;
    void (*action)(HWIN);
    void (*finished)(HWIN);
};

// The waits of the UI thread. Nothing looks at the server again and again: the one look when
// a wait starts finds a window mapped already, and the server's MapNotify tells of a later map.
std::vector<MapWait*> g_waits;

// The X window of a frame that is to be on the screen; 0 for one that is gone, or hidden or
// minimized (it keeps its X window unmapped then: nothing to wait for).
Window frame_xid(HWIN frame) {
    WinRec* r = table_find_own(frame);
    Fl_Window* w = r ? frame_window(*r) : nullptr;
    const bool shown = w && w->shown() && r->visible && !(r->frame && r->frame->minimized);
    return shown ? fl_xid(w) : 0;
}

void give_up(void* data);
void first_look(void* data);

void end_wait(MapWait* wait, bool mapped) {
    std::erase(g_waits, wait);
    Fl::remove_timeout(first_look, wait);
    Fl::remove_timeout(give_up, wait);
    if (wait->finished) wait->finished(wait->frame);
    if (mapped) wait->action(wait->frame);
    delete wait;
}

void give_up(void* data) {
    end_wait(static_cast<MapWait*>(data), false);
}

void first_look(void* data) {
    auto* wait = static_cast<MapWait*>(data);
    const Window xid = frame_xid(wait->frame);
    if (!xid) {
        end_wait(wait, false); // gone or hidden again
    } else if (x_window_mapped(xid)) {
        end_wait(wait, true);
    }
}

int on_map_notify(void* event, void*) {
    const XEvent* e = static_cast<const XEvent*>(event);
    if (e->type != MapNotify || g_waits.empty()) return 0;
    const std::vector<MapWait*> waits = g_waits; // an action may start a new wait
    for (MapWait* wait : waits)
        if (frame_xid(wait->frame) == e->xmap.window) end_wait(wait, true);
    return 0; // FLTK handles the event as well
}

} // namespace

void frame_after_mapped(HWIN frame, double first_delay, double interval, int checks, void (*action)(HWIN),
                        void (*finished)(HWIN)) {
    static bool watching = false;
    if (!watching) Fl::add_system_handler(on_map_notify, nullptr);
    watching = true;
    auto* wait = new MapWait{frame, action, finished};
    g_waits.push_back(wait);
    Fl::add_timeout(first_delay, first_look, wait);
    Fl::add_timeout(first_delay + interval * std::max(checks, 1), give_up, wait);
}

} // namespace winsys
