// The screen: its size and its monitors, and the sizes of the frame parts drawn on it.
//
// hwin_sysvalue answers 0 for a value it does not know (and the screen's size before the display
// is open); hwin_query_monitors answers how many monitors there are, 0 when the calling thread
// may not ask (no display, or not the UI thread).
#pragma once

#include <cstdint>

#include "host/hwin_types.h"

// System values.
enum : int {
    HW_SV_TITLEBAR_HEIGHT = 1,
    HW_SV_SCREEN_WIDTH = 2,
    HW_SV_SCREEN_HEIGHT = 3,
    HW_SV_BORDER_WIDTH = 4
};
HOST_API int32_t hwin_sysvalue(int which);

// The monitors' rectangles in screen coordinates (origin lower left): RandR's monitors or the
// outputs in use, else the whole screen. Returns how many there are; copies at most `max`.
HOST_API int hwin_query_monitors(HwRect* rects, int max);
