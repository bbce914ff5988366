// Fonts: a window's font attribute, inherited by its children, and the metrics of the font a
// drawing context draws with.
//
// Like every call of the window system, a call here answers 0 when it could do nothing: no such
// window or context, a malformed font, no display to measure on; else 1 or the length copied.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hwin_types.h"

struct HwFontMetrics {
    int32_t max_ascender;
    int32_t max_descender;
    int32_t max_baseline_extent; // ascender plus descender
    int32_t external_leading;
    int32_t avg_char_width;
    int32_t points; // the size in whole points
    char face[64];  // the face name in use
};
HOST_API int hwin_font_metrics(HDRAW draw, HwFontMetrics* fm);
// How wide `len` bytes of UTF-8 text (len < 0: up to the NUL) are drawn in the context's font,
// in whole pixels rounded up.
HOST_API int32_t hwin_text_width(HDRAW draw, const char* text, int len);

// Window attributes. The font attribute is the text "points.face name", e.g. "10.DejaVu Sans
// Bold" (a face name, not a family), NUL included in `cb`. Children inherit a parent's font.
enum : uint32_t { HW_ATTR_FONT = 1 };
enum : uint32_t { HW_QA_NOINHERIT = 1 };
#define HW_DEFAULT_FONT "10.DejaVu Sans"
HOST_API int hwin_set_attr(HWIN win, uint32_t attr, const void* data, size_t cb);
// Copies the attribute into buf (at most cb bytes) and returns its length, 0 when not set.
HOST_API size_t hwin_query_attr(HWIN win, uint32_t attr, uint32_t flags, void* buf, size_t cb);
