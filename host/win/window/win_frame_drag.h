// Moving and sizing a frame by the pointer or from its system menu, with or without a manager.
#pragma once

class Fl_Window;

namespace winsys {

enum : int { kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 4, kEdgeBottom = 8 };

class FrameDrag {
  public:
    // A press on the title bar (edges 0: move) or the sizing border.
    void begin_pointer(Fl_Window& win, int edges);
    // Move or Size from the system menu: the manager's keyboard mode, else following the pointer.
    void begin_follow(Fl_Window& win, bool size);
    // A press of button 1 inside the frame, in FLTK's handling of it: should the pointer go
    // further than a click may with the button held, the frame moves with it from the press on.
    void arm_move();
    bool active() const { return mode_ != Mode::Idle; }
    // Events while a drag runs; true when the drag used the event.
    bool handle(Fl_Window& win, int event);
    // Ends a drag: cancel puts the frame back where it was, stop leaves it.
    void cancel(Fl_Window& win);
    void stop(Fl_Window& win) { end(win); }

  private:
    enum class Mode { Idle, Armed, Pointer, Follow, Handed };
    void begin_pointer_at(Fl_Window& win, int edges, int x_root, int y_root);
    void follow_to(Fl_Window& win, int x_root, int y_root);
    void end(Fl_Window& win);

    Mode mode_ = Mode::Idle;
    int edges_ = 0;
    bool size_ = false;
    int start_root_x_ = 0, start_root_y_ = 0;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0; // the frame's FLTK geometry at the start
};

// Pixels the pointer may wander between press and release and the press stay a click.
constexpr int kClickSlop = 4;

// The border edges under a point of the frame window (FLTK coordinates), 0 inside.
int border_edges(int x, int y, int w, int h, int border);

} // namespace winsys
