// FLTK's events before its own handling: key presses offered to the frame and its accelerators,
// focus losses that no longer concern the focus dropped.
#pragma once

class Fl_Window;

namespace winsys {

// FLTK's event dispatch, which first offers key presses to the frame's accelerator table.
int frame_event_dispatch(int event, Fl_Window* window);

} // namespace winsys
