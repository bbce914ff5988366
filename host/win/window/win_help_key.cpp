// The F1 key: a help request to the window that has the focus, as a Help button makes one.
#include "win_help_key.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "win_table.h"
#include "win_widget.h"
#include "win_window.h"

namespace winsys {

bool help_key(Fl_Window* window) {
    if (Fl::event_key() != FL_F + 1 || (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)))
        return false;
    const HWIN frame = widget_handle(window);
    WinRec* r = table_find_own(frame);
    if (!r || !r->frame) return false;
    // A frame that waits for its modal dialog asks for nothing; the key is used up all the same.
    if (!r->enabled) return true;
    HWIN target = hwin_query_focus();
    if (!target || frame_of(target) != frame) target = frame;
    hwin_post(target, HM_HELP, hwin_id(target), HW_CMDSRC_ACCELERATOR);
    return true;
}

} // namespace winsys
