// A frame's least size: what the user may size it down to, by the manager or by the host's drag.
#pragma once

#include "win_types.h"

class Fl_Window;

namespace winsys {

struct FrameSize {
    int w, h;
};
// The least size the user may give the frame now: its border, its title-bar row while it has
// one, and the client's room for the lines of digits asked for, at most the screen's size.
FrameSize frame_least_size(WinRec& frame);
// Tells the manager the least size of a frame with a sizing border (FLTK fixes other frames).
void frame_publish_size_range(Fl_Window& w);

} // namespace winsys
