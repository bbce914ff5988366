// FLTK's events before its own handling: key presses offered to the frame and its accelerators,
// focus losses that no longer concern the focus dropped.
#include "win_frame_keys.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "win_frame_window.h"
#include "win_help_key.h"
#include "win_key.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_window.h"

namespace winsys {
namespace {

const HwAccelTable* accel_table(uint16_t id) {
    const HwResources* res = hwin_program_resources();
    for (size_t i = 0; res && i < res->accel_count; ++i) {
        if (res->accels[i].id == id) return &res->accels[i];
    }
    return nullptr;
}

// True when the key was an accelerator of the frame that `window` belongs to. A dialog without
// a table of its own offers the key to its owner's frame, which gets the command: what the
// main window's keys do, they do from its notebook too, but not while a modal dialog holds it.
bool offer_to_accelerators(Fl_Window* window) {
    auto* fw = dynamic_cast<FrameWindow*>(window);
    HWIN frame = fw ? widget_handle(fw) : 0;
    WinRec* r = table_find_own(frame);
    if (r && fw->kind() == FrameKind::dialog && (!r->frame || !(r->frame->flags & HW_FRAME_ACCELTABLE)) &&
        r->owner && r->owner != HWIN_DESKTOP)
        r = table_find_own(frame = frame_of(r->owner));
    if (!r || !r->frame || !r->enabled || !(r->frame->flags & HW_FRAME_ACCELTABLE)) return false;
    const HwAccelTable* table = accel_table(r->frame->resource_id);
    if (!table) return false;
    int command = accel_match(*table, key_stroke_from_fltk());
    if (command < 0) return false;
    hwin_post(frame, HM_COMMAND, static_cast<HwParam>(command), HW_CMDSRC_ACCELERATOR);
    return true;
}

// What a user does to a window: FLTK would still hand it to the controls of a window that is
// not active, which looks only at their own state. A release ends a press that came before.
bool user_input(int event, Fl_Window* window) {
    switch (event) {
    case FL_RELEASE: return !Fl::pushed() || !window->contains(Fl::pushed());
    case FL_PUSH:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE: return true;
    default: return false;
    }
}

} // namespace

int frame_event_dispatch(int event, Fl_Window* window) {
    // X tells a window that lost the keyboard after FLTK's focus moved into another of ours (a
    // dialog's field focused as it opens): clearing that focus would be wrong.
    if (event == FL_UNFOCUS && window && Fl::focus() && !window->contains(Fl::focus())) return 1;
    // A disabled frame (the owner of a modal dialog) that gets the keyboard takes no focus.
    if (event == FL_FOCUS && window && !window->active()) return 1;
    // Nor any input: it waits for the dialog.
    if (window && !window->active() && user_input(event, window) && dynamic_cast<FrameWindow*>(window))
        return 1;
    if (event == FL_KEYBOARD && window) {
        if (help_key(window)) return 1;
        if (auto* fw = dynamic_cast<FrameWindow*>(window); fw && fw->preview_key()) return 1;
        if (offer_to_accelerators(window)) return 1;
    }
    return Fl::handle_(event, window);
}

} // namespace winsys
