// The default dialog procedure: commands dismiss, closing is command 2, help goes to the manager.
#include "dlg_internal.h"
#include "help_instance.h"
#include "win_frame_state.h"
#include "win_table.h"

using namespace winsys;

namespace {

bool sizable(HWIN dlg) {
    const WinRec* r = table_find_own(dlg);
    return r && r->frame && (r->frame->flags & HW_FRAME_SIZEBORDER);
}

} // namespace

HwResult hdlg_default_proc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2) {
    DialogState* st = dialog_state(dlg);
    switch (msg) {
    case HM_CREATE:
    case HM_INITDLG:
    case HM_DESTROY:
    case HM_PAINT: return 0;
    case HM_COMMAND:
        // A page inside a notebook is not the dialog to end.
        if (st && st->top) hdlg_dismiss(dlg, static_cast<uint32_t>(p1 & 0xFFFF));
        return 0;
    case HM_CLOSE: return hwin_send(dlg, HM_COMMAND, 2, HW_CMDSRC_OTHER);
    case HM_ATTRCHANGED:
        // Dialog units follow the font: the dialog and its controls are placed again; at a new
        // resolution it may fit its monitor with another font.
        if (p1 != HW_ATTR_FONT) return 0;
        dialog_relayout(dlg);
        if (p2 == 1) dialog_fit(dlg);
        return 0;
    case HM_SYSCOMMAND:
        if (p1 == HW_SC_CLOSE)
            hwin_post(dlg, HM_CLOSE, 0, 0);
        else if (p1 == HW_SC_MOVE && st && st->top)
            frame_syscommand(dlg, HW_SC_MOVE);
        else if (p1 == HW_SC_SIZE && st && st->top && sizable(dlg))
            frame_syscommand(dlg, HW_SC_SIZE);
        return 0;
    case HM_HELP:
        // The dialog (or page) is the window the request is about: the help manager looks it up.
        help_request(dlg, static_cast<uint16_t>(p1));
        return 0;
    default: return hwin_default_proc(dlg, msg, p1, p2);
    }
}
