// The monitors of the screen and the part of one that windows may take.
#pragma once

namespace winsys {

struct ScreenArea {
    int x, y, w, h; // X's origin, top left
};

// The monitor that holds the point (x, y), else the nearest, less the panels round the desktop
// (the current desktop's _NET_WORKAREA) where a window manager names them; the whole screen
// when nothing says more.
ScreenArea x_work_area(int x, int y);

} // namespace winsys
