// Painting: drawing inside HM_PAINT, invalidating, and drawing contexts for measuring.
//
// Like every call of the window system, a call here answers 0 (a null context) when it could do
// nothing: no such window, a window of another thread; else 1 or the context. Drawing outside a
// paint message, or with a null context, goes nowhere.
#pragma once

#include <cstdint>

#include "host/hwin_types.h"

// Inside HM_PAINT: begin, draw, end. A paint begins in black with solid lines one pixel wide.
HOST_API HDRAW hwin_begin_paint(HWIN win, HwRect* update);
HOST_API void hwin_end_paint(HDRAW draw);
HOST_API void hwin_erase(HDRAW draw, const HwRect* rc); // fill with the window's background colour
// Draws `len` bytes of UTF-8 text (len < 0: up to the NUL) with the baseline at y.
HOST_API void hwin_draw_text(HDRAW draw, int32_t x, int32_t y, const char* text, int len);

// Lines, rectangles and colours. A point names the pixel whose lower-left corner it is.
struct HwPoint {
    int32_t x, y;
};
enum : uint32_t { HW_LINE_SOLID = 0, HW_LINE_DASHED = 1 };
// The colour (0xRRGGBB) of what is drawn next: text, lines and filled rectangles.
HOST_API void hwin_set_color(HDRAW draw, uint32_t rgb);
// The width in pixels (at least 1) and the kind of the lines drawn next.
HOST_API void hwin_set_line(HDRAW draw, int32_t width, uint32_t style);
HOST_API void hwin_fill_rect(HDRAW draw, const HwRect* rc);
// One line through `count` points in turn.
HOST_API void hwin_draw_lines(HDRAW draw, const HwPoint* points, int count);
HOST_API int hwin_invalidate(HWIN win, int children);
HOST_API int hwin_update(HWIN win); // paint now what is invalid

// A drawing context for measuring, outside painting; HWIN_DESKTOP gives one of the screen,
// which measures with the default font.
HOST_API HDRAW hwin_get_draw(HWIN win);
HOST_API void hwin_release_draw(HDRAW draw);
