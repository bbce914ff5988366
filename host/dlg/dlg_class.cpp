// Dialog classes, one per dialog procedure, and finding the dialog a window belongs to.
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "dlg_internal.h"
#include "dlg_window.h"
#include "win_coords.h"
#include "win_frame_layout.h"
#include "win_table.h"
#include "win_widget.h"

namespace winsys {
namespace {

constexpr uint16_t kDialogDataBytes = 16; // slots 0 and 8, the dialog procedure's own

Fl_Widget* make_dialog_window(WinRec& rec) {
    int w = std::max(1, rec.cx), h = std::max(1, rec.cy);
    const bool sizable = rec.frame && (rec.frame->flags & HW_FRAME_SIZEBORDER);
    return new DialogWindow(rec.x, screen_flip_y(rec.y, h), w, h, frame_border(rec) > 0, sizable);
}

Fl_Widget* make_dialog_pane(WinRec& rec) {
    return new DialogPane(0, 0, std::max(1, rec.cx), std::max(1, rec.cy));
}

} // namespace

const WinClass& dialog_class(HwProc proc, bool top) {
    // A window's procedure is its class's, so each dialog procedure gets a class of its own.
    static std::mutex mutex;
    static auto* classes = new std::map<std::pair<HwProc, bool>, std::unique_ptr<WinClass>>;
    std::lock_guard lock(mutex);
    auto& slot = (*classes)[{proc, top}];
    if (!slot) {
        slot = std::make_unique<WinClass>();
        slot->name = top ? "#dialog" : "#dialogpane";
        slot->proc = proc;
        slot->data_bytes = kDialogDataBytes;
        slot->factory = top ? make_dialog_window : make_dialog_pane;
        slot->is_frame = top;
    }
    return *slot;
}

DialogState* dialog_state(HWIN win) {
    WinRec* r = table_find_own(win);
    auto* host = r ? dynamic_cast<DialogHost*>(r->widget) : nullptr;
    return host ? &host->dialog() : nullptr;
}

HWIN dialog_of(HWIN win) {
    for (HWIN h = win; h && h != HWIN_DESKTOP; h = hwin_parent(h)) {
        if (dialog_state(h)) return h;
    }
    return 0;
}

HWIN top_dialog_of(HWIN win) {
    HWIN top = 0;
    for (HWIN h = win; h && h != HWIN_DESKTOP; h = hwin_parent(h)) {
        if (dialog_state(h)) top = h;
    }
    return top;
}

void control_focused(HWIN ctl) {
    for (HWIN h = hwin_parent(ctl); h && h != HWIN_DESKTOP; h = hwin_parent(h)) {
        if (DialogState* st = dialog_state(h)) st->last_focus = ctl;
    }
}

} // namespace winsys
