// Moving and sizing a frame by the pointer or from its system menu, with or without a manager.
#include "win_frame_drag.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdlib>

#include "win_frame_min.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_x11.h"

namespace winsys {
namespace {

constexpr int kCornerBorders = 4; // along an edge this many border widths from a corner, both edges size

int moveresize_direction(int edges) {
    switch (edges) {
    case kEdgeTop | kEdgeLeft: return kMoveResizeTopLeft;
    case kEdgeTop: return kMoveResizeTop;
    case kEdgeTop | kEdgeRight: return kMoveResizeTopRight;
    case kEdgeRight: return kMoveResizeRight;
    case kEdgeBottom | kEdgeRight: return kMoveResizeBottomRight;
    case kEdgeBottom: return kMoveResizeBottom;
    case kEdgeBottom | kEdgeLeft: return kMoveResizeBottomLeft;
    case kEdgeLeft: return kMoveResizeLeft;
    default: return kMoveResizeMove;
    }
}

// The least size the frame may be dragged to, and never more than it had when the drag began.
FrameSize least_of(Fl_Window& win, int w, int h) {
    WinRec* r = table_find_own(widget_handle(&win));
    FrameSize least = r && r->frame ? frame_least_size(*r) : FrameSize{1, 1};
    return {std::min(least.w, w), std::min(least.h, h)};
}

} // namespace

int border_edges(int x, int y, int w, int h, int border) {
    if (border <= 0) return 0;
    const int corner = kCornerBorders * border;
    int edges = 0;
    if (x < border) edges |= kEdgeLeft;
    if (x >= w - border) edges |= kEdgeRight;
    if (y < border) edges |= kEdgeTop;
    if (y >= h - border) edges |= kEdgeBottom;
    if (edges & (kEdgeLeft | kEdgeRight)) {
        if (y < corner) edges |= kEdgeTop;
        if (y >= h - corner) edges |= kEdgeBottom;
    }
    if (edges & (kEdgeTop | kEdgeBottom)) {
        if (x < corner) edges |= kEdgeLeft;
        if (x >= w - corner) edges |= kEdgeRight;
    }
    return edges;
}

void FrameDrag::begin_pointer(Fl_Window& win, int edges) {
    begin_pointer_at(win, edges, Fl::event_x_root(), Fl::event_y_root());
}

void FrameDrag::begin_pointer_at(Fl_Window& win, int edges, int x_root, int y_root) {
    edges_ = edges;
    start_root_x_ = x_root, start_root_y_ = y_root;
    x_ = win.x(), y_ = win.y(), w_ = win.w(), h_ = win.h();
    if (wm_running()) {
        // The manager takes the pointer over; no release will reach FLTK.
        x_move_resize(fl_xid(&win), start_root_x_, start_root_y_, moveresize_direction(edges), 1);
        mode_ = Mode::Handed;
        return;
    }
    mode_ = Mode::Pointer;
}

void FrameDrag::arm_move() {
    if (mode_ != Mode::Idle) return;
    start_root_x_ = Fl::event_x_root(), start_root_y_ = Fl::event_y_root();
    mode_ = Mode::Armed;
}

void FrameDrag::begin_follow(Fl_Window& win, bool size) {
    x_ = win.x(), y_ = win.y(), w_ = win.w(), h_ = win.h();
    size_ = size;
    if (wm_running()) {
        int rx, ry;
        Fl::get_mouse(rx, ry);
        x_move_resize(fl_xid(&win), rx, ry, size ? kMoveResizeSizeKeyboard : kMoveResizeMoveKeyboard, 0);
        return;
    }
    // The pointer jumps to the centre (move) or the lower right corner (size) and the frame
    // follows it until a click, Enter or Escape.
    start_root_x_ = size ? x_ + w_ : x_ + w_ / 2;
    start_root_y_ = size ? y_ + h_ : y_ + h_ / 2;
    XWarpPointer(fl_display, None, RootWindow(fl_display, fl_screen), 0, 0, 0, 0, start_root_x_,
                 start_root_y_);
    mode_ = Mode::Follow;
    Fl::grab(&win);
}

void FrameDrag::follow_to(Fl_Window& win, int rx, int ry) {
    int dx = rx - start_root_x_, dy = ry - start_root_y_;
    int x = x_, y = y_, w = w_, h = h_;
    const FrameSize least = least_of(win, w_, h_);
    if (mode_ == Mode::Follow) {
        if (size_) {
            w = std::max(least.w, w_ + dx), h = std::max(least.h, h_ + dy);
        } else {
            x += dx, y += dy;
        }
    } else if (edges_ == 0) {
        x += dx, y += dy;
    } else {
        if (edges_ & kEdgeLeft) w = std::max(least.w, w_ - dx), x = x_ + w_ - w;
        if (edges_ & kEdgeRight) w = std::max(least.w, w_ + dx);
        if (edges_ & kEdgeTop) h = std::max(least.h, h_ - dy), y = y_ + h_ - h;
        if (edges_ & kEdgeBottom) h = std::max(least.h, h_ + dy);
    }
    win.resize(x, y, w, h);
}

void FrameDrag::end(Fl_Window&) {
    if (mode_ == Mode::Follow) Fl::grab(nullptr);
    mode_ = Mode::Idle;
}

void FrameDrag::cancel(Fl_Window& win) {
    if (mode_ == Mode::Pointer || mode_ == Mode::Follow) win.resize(x_, y_, w_, h_);
    end(win);
}

bool FrameDrag::handle(Fl_Window& win, int event) {
    switch (mode_) {
    case Mode::Idle: return false;
    case Mode::Armed:
        if (event == FL_DRAG && (std::abs(Fl::event_x_root() - start_root_x_) > kClickSlop ||
                                 std::abs(Fl::event_y_root() - start_root_y_) > kClickSlop)) {
            // Moves from where the press was, so the frame keeps its place under the pointer.
            const int x_root = start_root_x_, y_root = start_root_y_;
            mode_ = Mode::Idle;
            begin_pointer_at(win, 0, x_root, y_root);
            if (mode_ == Mode::Pointer) follow_to(win, Fl::event_x_root(), Fl::event_y_root());
            return true;
        }
        // A release or another press ends it; the window's own handling sees them as usual.
        if (event == FL_RELEASE || event == FL_PUSH) mode_ = Mode::Idle;
        return event == FL_DRAG;
    case Mode::Handed:
        // Whatever comes after a hand-over belongs to a new gesture.
        mode_ = Mode::Idle;
        return event == FL_DRAG || event == FL_RELEASE;
    case Mode::Pointer:
        // The release has the final place too: FLTK may drop the motion just before it.
        if (event == FL_DRAG || event == FL_RELEASE) follow_to(win, Fl::event_x_root(), Fl::event_y_root());
        if (event == FL_RELEASE) end(win);
        return event == FL_DRAG || event == FL_RELEASE;
    case Mode::Follow:
        switch (event) {
        case FL_MOVE:
        case FL_DRAG: follow_to(win, Fl::event_x_root(), Fl::event_y_root()); return true;
        case FL_PUSH: end(win); return true;
        case FL_KEYBOARD:
        case FL_SHORTCUT:
            if (Fl::event_key() == FL_Escape)
                cancel(win);
            else if (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)
                end(win);
            return true;
        default: return false;
        }
    }
    return false;
}

} // namespace winsys
