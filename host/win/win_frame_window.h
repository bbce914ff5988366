// The FLTK window of a frame: draws its border, drags, lays out children when resized.
#pragma once

#include <FL/Fl_Window.H>

#include "win_frame_drag.h"

namespace winsys {

// Drawn straight into the window: a paint (a border, a title, a few lines of text) reaches the
// server as one batch that it carries out before it serves another client, so a back buffer
// would only add its allocation and a copy of the whole window to every paint.
class FrameWindow : public Fl_Window {
  public:
    FrameWindow(int x, int y, int w, int h, int border);
    void draw() override;
    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;
    void show() override;
    // Offered every key press before FLTK's own handling (dialogs: Tab, Enter, Escape, mnemonics).
    virtual bool preview_key() { return false; }
    FrameDrag& drag() { return drag_; }
    int border() const { return border_; }

  private:
    FrameDrag drag_;
    int border_;
};

} // namespace winsys
