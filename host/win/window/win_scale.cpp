// Following a change of the display's resolution: fonts, frame parts, then every window told.
#include "win_scale.h"

#include <FL/Fl_Window.H>

#include <algorithm>

#include "win_font.h"
#include "win_frame_layout.h"
#include "win_frame_metrics.h"
#include "win_frame_min.h"
#include "win_frame_window.h"
#include "win_table.h"

namespace winsys {

void display_scale_changed() {
    frame_metrics_forget();
    const std::vector<HWIN> windows = table_own_windows();
    for (HWIN h : windows)
        if (WinRec* r = table_find_own(h)) r->resolved.valid = false;
    for (HWIN h : windows) {
        WinRec* r = table_find_own(h);
        auto* w = r && r->frame ? dynamic_cast<FrameWindow*>(r->widget) : nullptr;
        if (!w) continue;
        if (w->border() > 0) w->set_border(frame_border(*r)); // dialogs draw their own
        frame_layout(h);
        frame_publish_size_range(*w);
        // A frame the user may size keeps its size, unless its parts no longer fit in it.
        const FrameSize least = frame_least_size(*r);
        if (r->frame->flags & HW_FRAME_SIZEBORDER && (w->w() < least.w || w->h() < least.h))
            hwin_set_pos(h, 0, 0, std::max(w->w(), least.w), std::max(w->h(), least.h), HW_POS_SIZE);
    }
    for (HWIN h : windows) {
        WinRec* r = table_find_own(h);
        if (r && (r->parent == 0 || r->parent == HWIN_DESKTOP)) font_notify_all(h, 1);
    }
}

} // namespace winsys
