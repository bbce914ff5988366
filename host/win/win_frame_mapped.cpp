// Acting on a frame once the X server reports its window mapped.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "win_frame.h"
#include "win_table.h"
#include "win_x11.h"

namespace winsys {
namespace {

struct MapWait {
    HWIN frame;
    int left;
    double interval;
    void (*action)(HWIN);
    void (*finished)(HWIN);
};

void check_mapped(void* data) {
    auto* wait = static_cast<MapWait*>(data);
    WinRec* r = table_find_own(wait->frame);
    Fl_Window* w = r ? frame_window(*r) : nullptr;
    // A hidden or minimized frame keeps its X window unmapped: nothing to wait for then.
    const bool shown = w && w->shown() && r->visible && !(r->frame && r->frame->minimized);
    const bool mapped = shown && x_window_mapped(fl_xid(w));
    if (shown && !mapped && --wait->left > 0) {
        Fl::repeat_timeout(wait->interval, check_mapped, wait);
        return;
    }
    if (wait->finished) wait->finished(wait->frame);
    if (mapped) wait->action(wait->frame);
    delete wait;
}

} // namespace

void frame_after_mapped(HWIN frame, double first_delay, double interval, int checks, void (*action)(HWIN),
                        void (*finished)(HWIN)) {
    Fl::add_timeout(first_delay, check_mapped, new MapWait{frame, checks, interval, action, finished});
}

} // namespace winsys
