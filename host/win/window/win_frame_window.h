// The FLTK window of a frame: draws its border, drags, lays out children when resized.
#pragma once

#include <FL/Fl_Window.H>

#include <cstdint>

#include "win_frame_drag.h"
#include "win_frame_identity.h"
#include "win_widget.h"

namespace winsys {

// Drawn straight into the window: a paint (a border, a title, a few lines of text) reaches the
// server as one batch that it carries out before it serves another client, so a back buffer
// would only add its allocation and a copy of the whole window to every paint.
class FrameWindow : public Fl_Window, public FrameView {
  public:
    FrameWindow(int x, int y, int w, int h, int border);
    void draw() override;
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;
    void show() override;
    void frame_child_attached(WinRec& frame) override;
    void frame_text_changed(WinRec& frame) override;
    // Its task-list entry and a drag that runs go with it.
    void frame_widget_going(WinRec& frame) override;
    // Offered every key press before FLTK's own handling (dialogs: Tab, Enter, Escape, mnemonics).
    virtual bool preview_key() { return false; }
    // What the desktop is told the window is, and the frame a dialog stays above.
    virtual FrameKind kind() const { return FrameKind::normal; }
    virtual Fl_Window* owner_window() const { return nullptr; }
    // A dialog that runs modally: its owner waits, and the desktop is told so.
    virtual bool runs_modal() const { return false; }
    // The icon of the program's resources that every X window of the frame carries.
    void icon_resource(uint16_t id) { icon_id_ = id, has_icon_ = true; }
    // Hidden, a frame keeps its X window, unmapped. A dialog is hidden to be dismissed: its
    // window goes, and the focus leaves it without lost-focus notices to its controls.
    virtual bool keeps_window_hidden() const { return true; }
    FrameDrag& drag() { return drag_; }
    int border() const { return border_; }
    // The width of the border that a press of button 1 sizes the frame by (0: none).
    virtual int sizing_border() const { return border_; }
    // The border's width after the display's resolution changed.
    void set_border(int border) { border_ = border, redraw(); }

  private:
    FrameDrag drag_;
    int border_;
    uint16_t icon_id_ = 0;
    bool has_icon_ = false;
};

} // namespace winsys
