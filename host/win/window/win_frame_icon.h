// The frame's icon: every size of an icon of the program's resources.
#pragma once

#include <cstdint>

class Fl_Window;

namespace winsys {

// Gives the window every size of icon `id` of the program's resources (the XPM icon and its
// further sizes), for the X window made at its next show: the manager picks the one it shows.
void frame_icon_apply(Fl_Window& w, uint16_t id);

} // namespace winsys
