// A frame's layout: its border, then the title-bar row and the client in what its size leaves.
#pragma once

#include "win_types.h"

class Fl_Window;

namespace winsys {

int frame_border(const WinRec& frame);
Fl_Window* frame_window(const WinRec& frame);

// Places the title-bar row and the client in what the frame's size leaves.
void frame_layout(HWIN frame);
// The title bar draws the frame's text anew.
void frame_title_changed(WinRec& frame);

} // namespace winsys
