// Running dialogs: the modal loop with the owner's frame disabled, and dismissal.
#include <FL/Fl.H>

#include "dlg_internal.h"
#include "win_display.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_window.h"

namespace winsys {
namespace {

// A dismissed modeless dialog goes once the message that dismissed it has been handled.
void destroy_dismissed(void* data) {
    HWIN dlg = static_cast<HWIN>(reinterpret_cast<uintptr_t>(data));
    DialogState* st = dialog_state(dlg);
    if (st && st->dismissed && !st->run && !hwin_is_visible(dlg)) hwin_destroy(dlg);
}

// The owner's frame goes dark while the dialog runs, unless it was disabled already.
HWIN disable_owner(HWIN dlg) {
    HWIN owner = hwin_owner(dlg);
    HWIN frame = owner ? frame_of(owner) : 0;
    if (!frame || frame == dlg || !hwin_is_enabled(frame)) return 0;
    hwin_enable(frame, 0);
    return frame;
}

void give_focus_to(HWIN win) {
    HWIN frame = frame_of(win);
    if (frame) hwin_set_focus(frame);
    if (win != frame) hwin_set_focus(win);
}

// To the window that had the keyboard when the dialog was made (a notebook over the owner's
// frame keeps its place and its focus), else to the owner.
void give_focus_back(HWIN before, HWIN owner) {
    const HWIN frame = before && hwin_is_window(before) ? frame_of(before) : 0;
    if (frame && hwin_is_visible(before) && hwin_is_enabled(frame))
        give_focus_to(before);
    else if (owner && hwin_is_window(owner))
        give_focus_to(owner);
}

} // namespace
} // namespace winsys

using namespace winsys;

uint32_t hdlg_process(HWIN dlg) {
    if (!require_ui_thread("cannot run a dialog")) return HW_DLG_ERROR;
    DialogState* st = dialog_state(dlg);
    if (!st || !st->top || st->run) {
        report_failure("cannot run a dialog", !st       ? "no such dialog"
                                              : st->run ? "it runs already"
                                                        : "it is a page");
        return HW_DLG_ERROR;
    }
    if (st->dismissed) { // dismissed by its own initialisation
        st->dismissed = false;
        return st->result;
    }
    const HWIN owner = hwin_owner(dlg);
    const HWIN before = st->focus_before;
    const HWIN disabled = disable_owner(dlg);
    ModalRun run;
    st->run = &run;
    if (!hwin_is_visible(dlg)) hwin_show(dlg, 1);
    // Destroyed before it was dismissed, the dialog ends the loop with HW_DLG_ERROR.
    modal_loop([&] { return run.done || !dialog_state(dlg); });
    if ((st = dialog_state(dlg))) {
        st->run = nullptr;
        st->dismissed = false;
    }
    if (disabled) hwin_enable(disabled, 1);
    give_focus_back(before, owner);
    return run.result;
}

uint32_t hdlg_run(HWIN parent, HWIN owner, HwProc proc, uint32_t module, uint16_t id, void* create_param) {
    HWIN dlg = hdlg_load(parent, owner, proc, module, id, create_param);
    if (!dlg) return HW_DLG_ERROR;
    uint32_t result = hdlg_process(dlg);
    hwin_destroy(dlg);
    return result;
}

int hdlg_dismiss(HWIN dlg, uint32_t result) {
    DialogState* st = dialog_state(dlg);
    if (!st) return 0;
    st->dismissed = true;
    st->result = result;
    if (st->run) {
        st->run->done = true;
        st->run->result = result;
    }
    hwin_show(dlg, 0);
    if ((st = dialog_state(dlg)) && st->top && !st->run && !st->loading)
        Fl::add_timeout(0.0, destroy_dismissed, reinterpret_cast<void*>(static_cast<uintptr_t>(dlg)));
    return 1;
}
