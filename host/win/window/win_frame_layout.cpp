// A frame's layout: its border, then the title-bar row and the client in what its size leaves.
#include "win_frame_layout.h"

#include <FL/Fl_Window.H>

#include <algorithm>

#include "win_frame_metrics.h"
#include "win_message_params.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"

namespace winsys {
namespace {

// Moves a frame part to its place and tells it when its size changed.
void place_part(HWIN win, int32_t x, int32_t y, int32_t cx, int32_t cy) {
    WinRec* r = table_find_own(win);
    if (!r) return;
    // Kept before the record is overwritten, since HM_SIZE carries the old size as well as the new
    // one.
    int32_t ocx = r->cx, ocy = r->cy;
    r->x = x, r->y = y, r->cx = cx, r->cy = cy;
    widget_place(*r);
    // A part that only moved gets no HM_SIZE, nor does one whose creation is not finished.
    if ((ocx == cx && ocy == cy) || !r->created) return;
    if ((r->cls->style & HW_CS_SIZEREDRAW) && r->widget) r->widget->redraw();
    call_proc(win, HM_SIZE, pack_size(ocx, ocy), pack_size(cx, cy));
}

} // namespace

int frame_border(const WinRec& frame) {
    return frame.frame && (frame.frame->flags & (HW_FRAME_SIZEBORDER | HW_FRAME_DLGBORDER)) ? border_width()
                                                                                            : 0;
}

Fl_Window* frame_window(const WinRec& frame) {
    // Null also for a widget that is not a window itself.
    return frame.widget ? frame.widget->as_window() : nullptr;
}

void frame_layout(HWIN frame) {
    WinRec* f = table_find_own(frame);
    if (!f || !f->widget) return;
    const int b = frame_border(*f), t = titlebar_height();
    const int w = f->widget->w(), h = f->widget->h();
    HWIN sys = hwin_child_by_id(frame, HW_ID_SYSMENU), title = hwin_child_by_id(frame, HW_ID_TITLEBAR);
    HWIN min = hwin_child_by_id(frame, HW_ID_MINBUTTON), client = hwin_child_by_id(frame, HW_ID_CLIENT);
    const bool row = sys || title || min;
    // Record coordinates count from the bottom, so this is the top row: with h 300, border 4 and
    // bar height 22 it starts at 274.
    const int row_y = h - b - t;
    int left = b, right = w - b;
    if (sys) place_part(sys, b, row_y, t, t), left += t;
    if (min) place_part(min, w - b - t, row_y, t, t), right -= t;
    // Comes after both buttons, as it takes what they leave: at w 200 they narrow it to 26 up to
    // 174, which is 148 wide.
    if (title) place_part(title, left, row_y, std::max(1, right - left), t);
    // Gives up the row's height only if some part of the row exists: 300 - 8 - 22 leaves 270, from
    // 4 up to the row at 274.
    if (client) place_part(client, b, b, std::max(1, w - 2 * b), std::max(1, h - 2 * b - (row ? t : 0)));
    f->widget->redraw();
}

void frame_title_changed(WinRec& frame) {
    // A redraw is enough, as TitleBar::draw reads the text from the frame's record. A frame
    // without a title bar needs nothing.
    if (HWIN title = hwin_child_by_id(frame.handle, HW_ID_TITLEBAR)) {
        if (WinRec* t = table_find_own(title); t && t->widget) t->widget->redraw();
    }
}

} // namespace winsys
