// The widgets of dialogs: a frame window of their own, or a pane inside a parent (a page).
#include "dlg_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "ctl_common.h"
#include "win_frame_layout.h"
#include "win_frame_mapped.h"
#include "win_frame_metrics.h"
#include "win_table.h"
#include "win_window.h"
#include "win_x11.h"

namespace winsys {
namespace {

constexpr int kMapChecks = 100;
constexpr double kMapCheckSeconds = 0.02;

void activate_dialog(HWIN dlg) {
    WinRec* r = table_find_own(dlg);
    if (Fl_Window* w = r ? frame_window(*r) : nullptr) x_activate(fl_xid(w));
}

// Gives the focus back to the control that had it before the window lost the keyboard.
bool refocus(DialogHost& host) {
    HWIN last = host.dialog().last_focus;
    return last && dialog_can_focus(last) && hwin_set_focus(last);
}

} // namespace

DialogWindow::DialogWindow(int x, int y, int w, int h, bool border, bool sizable)
    : FrameWindow(x, y, w, h, 0), border_(border), sizable_(sizable) {
    resizable(nullptr);
    // Dialogs keep the size their layout gives them; a sizable one grows from it.
    if (sizable)
        size_range(w, h);
    else
        size_range(w, h, w, h);
}

void DialogWindow::draw() {
    if (damage() & ~FL_DAMAGE_CHILD) {
        fl_rectf(0, 0, w(), h(), kDialogFace);
        if (border_) {
            // Dark, light, a gap and dark again: a pixel each on a border of 4, thicker on a
            // wider one.
            const int line = std::max(1, border_width() / 4);
            for (int edge = 0; edge < 4 * line; ++edge) {
                if (edge >= 2 * line && edge < 3 * line) continue;
                fl_color(edge < line || edge >= 3 * line ? kDialogDark : kDialogLight);
                fl_rect(edge, edge, w() - 2 * edge, h() - 2 * edge);
            }
        }
    }
    draw_children();
}

int DialogWindow::handle(int event) {
    switch (event) {
    case FL_FOCUS:
        if (refocus(*this)) return 1;
        break;
    case FL_KEYBOARD: return 0; // no navigation of FLTK's own: the dialog's keys came first
    default: break;
    }
    return FrameWindow::handle(event);
}

void DialogWindow::show() {
    FrameWindow::show();
    WinRec* r = table_find_own(widget_handle(this));
    if (!r) return;
    frame_identity_owner(*this, owner_window()); // the owner may have been shown after the dialog
    dialog_activate_when_mapped(r->handle);
}

// Above its owner's frame: the manager keeps a transient window over the one it is for.
Fl_Window* DialogWindow::owner_window() const {
    WinRec* r = table_find_own(widget_handle(this));
    WinRec* owner = r ? table_find_own(frame_of(r->owner)) : nullptr;
    return owner ? frame_window(*owner) : nullptr;
}

bool DialogWindow::preview_key() {
    HWIN h = widget_handle(this);
    return h && active_r() && dialog_key(h);
}

int DialogWindow::sizing_border() const {
    return sizable_ ? border_width() : 0;
}

void DialogWindow::window_text_changed(const std::string& text) {
    copy_label(text.c_str()); // the title is the X window's name too
}

DialogPane::DialogPane(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
    end();
    box(FL_FLAT_BOX);
    color(kDialogFace);
    clip_children(1);
}

int DialogPane::handle(int event) {
    if (event == FL_KEYBOARD) return 0; // as for the dialog window: no FLTK navigation
    if (event == FL_FOCUS && refocus(*this)) return 1;
    return Fl_Group::handle(event);
}

void DialogPane::resize(int X, int Y, int W, int H) {
    Fl_Widget::resize(X, Y, W, H); // the controls follow their own windows' geometry
    widget_place_children(widget_handle(this));
}

void frame_set_modal(HWIN dlg, bool modal) {
    WinRec* r = table_find_own(dlg);
    if (auto* w = r ? dynamic_cast<DialogWindow*>(r->widget) : nullptr) frame_identity_modal(*w, modal);
}

void dialog_activate_when_mapped(HWIN frame) {
    frame_after_mapped(frame, 0.0, kMapCheckSeconds, kMapChecks, activate_dialog, nullptr);
}

} // namespace winsys
