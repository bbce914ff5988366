// The FLTK side of a window record: its widget, where it goes, and host coordinates.
#pragma once

#include <string>

#include "win_types.h"

class Fl_Group;

namespace winsys {

// A widget that shows its window's text in its own way (a control, a dialog) hears of changes.
class TextView {
  public:
    virtual ~TextView() = default;
    virtual void window_text_changed(const std::string& text) = 0;
};

// The widget of a frame: it lays out and draws the frame's own parts, and hears from the window
// code what concerns them; the window code knows nothing more of frames.
class FrameView {
  public:
    virtual ~FrameView() = default;
    // A child window's widget went into the frame.
    virtual void frame_child_attached(WinRec& frame) = 0;
    // The frame's text (its title) changed.
    virtual void frame_text_changed(WinRec& frame) = 0;
    // The widget is about to go: what belongs to the frame's widget goes with it.
    virtual void frame_widget_going(WinRec& frame) = 0;
};

// Makes the widget with the class factory, puts it into its parent and places it.
bool widget_attach(WinRec& rec);
// Takes the widget out and deletes it once FLTK has left its handlers.
void widget_detach(WinRec& rec);
// Moves the widget to the record's host geometry; containers then place their children.
void widget_place(WinRec& rec);
void widget_place_children(HWIN win);
void widget_text_changed(WinRec& rec);
void widget_enable(WinRec& rec);

// The window whose widget this is: its handle is the widget's user data. 0 after destruction.
HWIN widget_handle(const Fl_Widget* w);

// X carries positions as 16-bit signed numbers: beyond them the server would wrap round.
constexpr int32_t kMaxCoord = 32767;
// Brings a window's position and size within X's range (sizes at least 1 for frames), so that
// no arithmetic on them overflows; a frame's y is its lower edge, its top edge is bound too.
void bound_geometry(int32_t* x, int32_t* y, int32_t* cx, int32_t* cy, bool frame);

// The host coordinates (from the widget's lower-left) of the pixel under FLTK's event.
void host_event_point(Fl_Widget& w, int32_t* x, int32_t* y);

} // namespace winsys
