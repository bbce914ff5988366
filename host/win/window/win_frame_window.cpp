// The FLTK window of a frame: draws its border, drags, lays out children when resized.
#include "win_frame_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "win_frame_icon.h"
#include "win_frame_layout.h"
#include "win_frame_min.h"
#include "win_frame_state.h"
#include "win_message_params.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_tasklist.h"
#include "win_widget.h"
#include "win_x11.h"

namespace winsys {
namespace {

constexpr Fl_Color kBorderFace = 0xC0C0C000;
constexpr Fl_Color kBorderDark = 0x40404000;
constexpr Fl_Color kBorderLight = 0xF0F0F000;

// The server mapped or unmapped a shown frame: the minimized state follows a manager, which
// iconifies and restores on the user's word too (keys, a task bar). A frame hidden in the task
// bar that the manager maps again is shown: the user brought it back from there.
void frame_map_changed(HWIN frame, bool mapped) {
    WinRec* r = table_find_own(frame);
    if (r && r->frame && mapped && r->frame->hidden_iconic) {
        r->frame->hidden_iconic = false;
        r->visible = true;
        frame_identity_reclaim_owned(*frame_window(*r));
        call_proc(frame, HM_SHOW, 1, 0);
        return;
    }
    if (!r || !r->frame || !r->visible) return;
    if (!mapped && !r->frame->minimized && wm_running())
        r->frame->minimized = true;
    else if (mapped && r->frame->minimized)
        r->frame->minimized = false;
}

// FLTK calls back for the manager's WM_DELETE_WINDOW, and for Escape, which must not close.
void on_close_request(Fl_Widget* w, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    if (HWIN h = widget_handle(w)) hwin_post(h, HM_CLOSE, 0, 0);
}

} // namespace

FrameWindow::FrameWindow(int x, int y, int w, int h, int border) : Fl_Window(x, y, w, h), border_(border) {
    end();
    clear_border();
    frame_identity_prepare(*this);
    size_range(1, 1); // without it the manager is told min = max and refuses to resize
    callback(on_close_request);
}

void FrameWindow::draw() {
    if (damage() & ~FL_DAMAGE_CHILD) {
        fl_rectf(0, 0, w(), h(), kBorderFace);
        // A dark and a light edge, a pixel each on a border of 4, thicker on a wider one.
        const int line = std::max(1, border_ / 4);
        for (int edge = 0; border_ > 1 && edge < 2 * line; ++edge) {
            fl_color(edge < line ? kBorderDark : kBorderLight);
            fl_rect(edge, edge, w() - 2 * edge, h() - 2 * edge);
        }
    }
    draw_children();
}

int FrameWindow::handle(int event) {
    if (drag_.active() && drag_.handle(*this, event)) return 1;
    int used = Fl_Window::handle(event);
    HWIN h = widget_handle(this);
    switch (event) {
    case FL_PUSH:
        if (!used && Fl::event_button() == FL_LEFT_MOUSE) {
            int edges = border_edges(Fl::event_x(), Fl::event_y(), w(), this->h(), sizing_border());
            if (edges) {
                drag_.begin_pointer(*this, edges);
                return 1;
            }
        }
        break;
    case FL_SHOW:
        if (h) {
            frame_map_changed(h, true);
            frame_task_state_changed(h);
            frame_apply_task(h);
        }
        break;
    case FL_HIDE:
        if (h) {
            frame_map_changed(h, false);
            frame_task_state_changed(h);
            // Minimized by the manager: listed for the task bars now (the manager still keeps it).
            if (WinRec* r = table_find_own(h); r && r->frame && r->frame->minimized) frame_apply_task(h);
        }
        break;
    default: break;
    }
    return used;
}

void FrameWindow::resize(int X, int Y, int W, int H) {
    int ox = x(), oy = y(), ow = w(), oh = h();
    Fl_Window::resize(X, Y, W, H);
    HWIN h = widget_handle(this);
    if (!h) return;
    if (ow != W || oh != H) {
        frame_layout(h);
        // A dialog's controls are its own children: they keep their places from its lower-left
        // corner, as its procedure may then move them.
        if (kind() == FrameKind::dialog) widget_place_children(h);
        frame_publish_size_range(*this); // FLTK's resize has fixed the size for the manager
        redraw();
        call_proc(h, HM_SIZE, pack_size(ow, oh), pack_size(W, H));
    }
    if (ox != X || oy != Y) call_proc(h, HM_MOVE, 0, 0);
}

void FrameWindow::show() {
    const bool creating = !shown();
    if (!creating) {
        Fl_Window::show();
    } else {
        frame_publish_size_range(*this); // the hints go with the new window
        if (has_icon_) frame_icon_apply(*this, icon_id_);
        // FLTK makes and maps the X window in one go. With the server held, a manager reads
        // the window's type and owner, set just after, when it takes the window on.
        XGrabServer(fl_display);
        Fl_Window::show();
        frame_identity_created(*this, kind(), owner_window());
        if (runs_modal()) frame_identity_modal(*this, true);
        XUngrabServer(fl_display);
        XFlush(fl_display);
        // The X window has its icon now; FLTK's copies would only take memory until the next.
        if (has_icon_) free_icons();
    }
    if (HWIN h = widget_handle(this)) frame_apply_task(h);
}

void FrameWindow::frame_child_attached(WinRec& frame) {
    frame_layout(frame.handle);
}

void FrameWindow::frame_text_changed(WinRec& frame) {
    frame_title_changed(frame);
}

void FrameWindow::frame_widget_going(WinRec& frame) {
    frame_pass_keyboard_to_owner(frame.handle);
    if (frame.frame && frame.frame->task) hwin_tasklist_remove(frame.frame->task);
    drag_.stop(*this);
}

} // namespace winsys
