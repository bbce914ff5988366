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

// The frame that owns `frame` (through the window that owns it), or 0.
HWIN owner_frame_of(HWIN frame) {
    const HWIN owner = hwin_owner(frame);
    return owner && owner != HWIN_DESKTOP ? frame_of(owner) : 0;
}

// `frame`'s owners, one after the other, lead to `to` before they reach `stop`.
bool owned_by(HWIN frame, HWIN to, HWIN stop) {
    constexpr int kMostOwners = 32; // an ownership loop ends here
    for (int i = 0; i < kMostOwners && frame && frame != stop; ++i) {
        frame = owner_frame_of(frame);
        if (frame == to) return true;
    }
    return false;
}

} // namespace

std::vector<HWIN> modal_disable_owner(HWIN dlg, HWIN owner) {
    std::vector<HWIN> disabled;
    const HWIN owner_frame = owner && owner != HWIN_DESKTOP ? frame_of(owner) : 0;
    if (!owner_frame || owner_frame == dlg) return disabled;
    auto disable = [&](HWIN frame) {
        if (frame == dlg || !hwin_is_enabled(frame)) return;
        hwin_enable(frame, 0);
        disabled.push_back(frame);
    };
    disable(owner_frame);
    // The owner's other frames (a modeless dialog of its own) would start what the dialog is
    // about a second time: they wait too, but not the dialog's own.
    for (HWIN win : table_own_windows()) {
        if (win != owner_frame && frame_of(win) == win && owned_by(win, owner_frame, dlg)) disable(win);
    }
    return disabled;
}

void modal_enable_again(const std::vector<HWIN>& disabled) {
    for (HWIN frame : disabled)
        if (hwin_is_window(frame)) hwin_enable(frame, 1);
}

namespace {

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
    const std::vector<HWIN> disabled = modal_disable_owner(dlg, owner);
    ModalRun run;
    st->run = &run;
    st->modal = true;
    if (!hwin_is_visible(dlg))
        hwin_show(dlg, 1); // a frame made now tells the manager that it is modal
    else
        frame_set_modal(dlg, true);
    // Destroyed before it was dismissed, the dialog ends the loop with HW_DLG_ERROR.
    modal_loop([&] { return run.done || !dialog_state(dlg); });
    if ((st = dialog_state(dlg))) {
        st->run = nullptr;
        st->dismissed = false;
        st->modal = false;
        frame_set_modal(dlg, false);
    }
    modal_enable_again(disabled);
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
