// Position, size, visibility and focus of windows, frames and object windows alike.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdint>

#include "win_coords.h"
#include "win_display.h"
#include "win_frame_layout.h"
#include "win_frame_state.h"
#include "win_message_params.h"
#include "win_monitors.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_x11.h"

namespace winsys {
namespace {

// Read from the widget, not the record: when the user or the manager moves or sizes a frame,
// FrameWindow::resize does not write the new place into the record.
void frame_geometry(const WinRec& r, int32_t* x, int32_t* y, int32_t* cx, int32_t* cy) {
    const Fl_Widget& w = *r.widget;
    *x = w.x(), *cx = w.w(), *cy = w.h();
    *y = screen_flip_y(w.y(), w.h());
}

// One side of a frame that grows: from `from` (its old start and length) to `at` and `length`, it
// keeps inside [lo, hi) as far as it was inside before; an edge already beyond stays as far out.
int32_t grown_within(int32_t from, int32_t old_length, int32_t at, int32_t length, int lo, int hi) {
    if (length <= old_length) return at;
    const int64_t low = std::min<int64_t>(lo, from);
    const int64_t high = std::max<int64_t>(hi, int64_t{from} + old_length);
    int64_t start = at;
    if (start + length > high) start = high - length;
    if (start < low) start = low;
    return static_cast<int32_t>(start);
}

void set_frame_pos(WinRec& r, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    int32_t ox, oy, ocx, ocy;
    frame_geometry(r, &ox, &oy, &ocx, &ocy);
    if (!(flags & HW_POS_MOVE)) x = ox, y = oy;
    if (!(flags & HW_POS_SIZE)) cx = ocx, cy = ocy;
    bound_geometry(&x, &y, &cx, &cy, true);
    if (r.visible && r.frame && !r.frame->minimized && (cx > ocx || cy > ocy)) {
        // A shown frame that grows (its title bar back, a larger font) stays within the work
        // area of its monitor, in X's coordinates.
        const int32_t old_top = screen_flip_y(oy, ocy);
        const ScreenArea a = x_work_area(ox + ocx / 2, old_top + ocy / 2);
        x = grown_within(ox, ocx, x, cx, a.x, a.x + a.w);
        const int32_t top = grown_within(old_top, ocy, screen_flip_y(y, cy), cy, a.y, a.y + a.h);
        y = screen_flip_y(top, cy);
    }
    r.x = x, r.y = y, r.cx = cx, r.cy = cy;
    r.widget->resize(x, screen_flip_y(y, cy), cx, cy); // the frame window lays itself out
}

void set_child_pos(WinRec& r, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    int32_t ocx = r.cx, ocy = r.cy;
    bound_geometry(&x, &y, &cx, &cy, false);
    // Compared before the record is overwritten; a move to the same place sends no HM_MOVE.
    bool moved = (flags & HW_POS_MOVE) && (x != r.x || y != r.y);
    if (flags & HW_POS_MOVE) r.x = x, r.y = y;
    if (flags & HW_POS_SIZE) r.cx = cx, r.cy = cy;
    widget_place(r);
    // Copied because the HM_SIZE handler may destroy the window; after that call only the handle
    // is used.
    HWIN h = r.handle;
    if (r.cx != ocx || r.cy != ocy) {
        if ((r.cls->style & HW_CS_SIZEREDRAW) && r.widget) r.widget->redraw();
        call_proc(h, HM_SIZE, pack_size(ocx, ocy), pack_size(cx, cy));
    }
    if (moved) call_proc(h, HM_MOVE, 0, 0);
}

void show_child(WinRec& r, bool show) {
    r.visible = show;
    if (!r.widget) return;
    if (show)
        r.widget->show();
    else
        r.widget->hide();
    // The parent paints over the place a hidden child leaves.
    if (r.widget->parent()) r.widget->parent()->redraw();
}

} // namespace
} // namespace winsys

using namespace winsys;

int hwin_set_pos(HWIN win, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
    WinRec* r = table_find_own(win);
    if (!r) return 0;
    if (flags & (HW_POS_MOVE | HW_POS_SIZE)) {
        if (r->frame && r->widget)
            set_frame_pos(*r, x, y, cx, cy, flags);
        else
            set_child_pos(*r, x, y, cx, cy, flags);
    }
    if (!(r = table_find_own(win))) return 0;
    if (r->frame) {
        if (flags & HW_POS_MINIMIZE) frame_minimize(win);
        if (flags & HW_POS_RESTORE) frame_restore(win);
    }
    if (flags & HW_POS_HIDE) hwin_show(win, 0);
    if (flags & HW_POS_SHOW) hwin_show(win, 1);
    if ((flags & HW_POS_ACTIVATE) && r->frame && r->widget && frame_window(*r)->shown())
        x_activate(fl_xid(frame_window(*r)));
    return 1;
}

int hwin_query_pos(HWIN win, HwPos* pos) {
    WinRec* r = table_find_own(win);
    if (!r || !pos) return 0;
    *pos = HwPos{};
    pos->win = win;
    if (r->frame && r->widget) {
        frame_geometry(*r, &pos->x, &pos->y, &pos->cx, &pos->cy);
        if (r->frame->minimized) pos->flags |= HW_POS_MINIMIZE;
    } else {
        pos->x = r->x, pos->y = r->y, pos->cx = r->cx, pos->cy = r->cy;
    }
    // A minimized frame keeps its visible mark, so it can report HW_POS_MINIMIZE and HW_POS_SHOW
    // together.
    pos->flags |= r->visible ? HW_POS_SHOW : HW_POS_HIDE;
    return 1;
}

int hwin_query_rect(HWIN win, HwRect* rc) {
    HwPos pos;
    if (!rc || !hwin_query_pos(win, &pos)) return 0;
    *rc = {0, 0, pos.cx, pos.cy};
    return 1;
}

int hwin_show(HWIN win, int show) {
    WinRec* r = table_find_own(win);
    if (!r) return 0;
    // A minimized frame counts as not shown: showing it sends HM_SHOW with 1, hiding it sends
    // nothing.
    bool was = r->visible && !(r->frame && r->frame->minimized);
    if (r->frame && r->widget)
        frame_show(win, show != 0); // showing brings a minimized frame back
    else
        show_child(*r, show != 0);
    if (was != (show != 0)) call_proc(win, HM_SHOW, show ? 1 : 0, 0);
    return 1;
}

// One lock covers the whole walk up the parents, so the chain cannot change midway; a hidden or
// minimized ancestor makes the window invisible.
int hwin_is_visible(HWIN win) {
    std::lock_guard lock(table_mutex());
    WinRec* r = table_find_locked(win);
    if (!r) return 0;
    for (; r; r = table_find_locked(r->parent)) {
        if (!r->visible) return 0;
        if (r->frame && r->frame->minimized) return 0;
    }
    return 1;
}

int hwin_set_focus(HWIN win) {
    WinRec* r = table_find_own(win);
    if (!r || !r->widget) return 0;
    // A frame gets the keyboard by activation through the X server, and 1 is returned even when it
    // has no X window yet to activate.
    if (Fl_Window* w = r->frame ? frame_window(*r) : nullptr) {
        if (w->shown()) x_activate(fl_xid(w));
        return 1;
    }
    return r->widget->take_focus();
}

HWIN hwin_query_focus(void) {
    if (!on_ui_thread()) return 0;
    // The focus may rest on a part of a control's widget (a spin button's field): its window counts.
    for (Fl_Widget* w = Fl::focus(); w; w = w->parent()) {
        if (HWIN h = widget_handle(w)) return h;
    }
    return 0;
}
