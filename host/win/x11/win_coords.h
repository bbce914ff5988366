// Host coordinates against X's: the host counts y upwards from the bottom, X downwards from the top.
#pragma once

#include "win_x11.h"

namespace winsys {

// A box's y in an area of `area_height`, from either count to the other: the host's lower edge
// from the area's bottom, or X's upper edge from its top.
constexpr int flip_y(int area_height, int y, int height) {
    return area_height - (y + height);
}

// The same on the screen, where top-level windows are placed.
inline int screen_flip_y(int y, int height) {
    return flip_y(screen_height(), y, height);
}

} // namespace winsys
