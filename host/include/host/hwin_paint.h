// Painting: drawing inside HM_PAINT, invalidating, and drawing contexts for measuring.
//
// Like every call of the window system, a call here answers 0 (a null context) when it could do
// nothing: no such window, a window of another thread; else 1 or the context. Drawing outside a
// paint message, or with a null context, goes nowhere.
#pragma once

#include <cstdint>

#include "host/hwin_types.h"

// Inside HM_PAINT: begin, draw, end.
HOST_API HDRAW hwin_begin_paint(HWIN win, HwRect* update);
HOST_API void hwin_end_paint(HDRAW draw);
HOST_API void hwin_erase(HDRAW draw, const HwRect* rc); // fill with the window's background colour
// Draws `len` bytes of UTF-8 text (len < 0: up to the NUL) with the baseline at y.
HOST_API void hwin_draw_text(HDRAW draw, int32_t x, int32_t y, const char* text, int len);
// The colour (0xRRGGBB) of the text drawn after it in this paint; each paint begins with the
// window's foreground, black.
HOST_API void hwin_set_text_color(HDRAW draw, uint32_t rgb);
HOST_API int hwin_invalidate(HWIN win, int children);
HOST_API int hwin_update(HWIN win); // paint now what is invalid

// A drawing context for measuring, outside painting; HWIN_DESKTOP gives one of the screen,
// which measures with the default font.
HOST_API HDRAW hwin_get_draw(HWIN win);
HOST_API void hwin_release_draw(HDRAW draw);
