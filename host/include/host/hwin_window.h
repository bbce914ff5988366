// Windows: classes, creating and destroying, window data and family, position, visibility,
// focus, text.
//
// Like every call of the window system, a call here answers 0 (no window) when it could do
// nothing: no such window, a window of another thread, no display where one is needed; else 1
// or what it names (a window, a length, an id).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hwin_types.h"

// ---- Classes and windows -------------------------------------------------------------------
enum : uint32_t {
    HW_CS_SIZEREDRAW = 0x0001, // repaint the whole window when its size changes
};
// Window styles.
enum : uint32_t {
    HW_WS_VISIBLE = 0x0001u,
    HW_WS_DISABLED = 0x0002u,
    HW_WS_TABSTOP = 0x0004u,
    HW_WS_GROUP = 0x0008u,
};

HOST_API int hwin_register_class(const char* name, HwProc proc, uint32_t class_style, uint16_t data_bytes);
HOST_API HWIN hwin_create(HWIN parent, const char* class_name, const char* text, uint32_t style, int32_t x,
                          int32_t y, int32_t cx, int32_t cy, HWIN owner, uint16_t id, void* create_data);
HOST_API int hwin_destroy(HWIN win);
HOST_API HwResult hwin_default_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2);
HOST_API int hwin_is_window(HWIN win);

// Window data: `data_bytes` per window, zero-filled; pointer-sized slots at offsets 0, 8, ...
HOST_API void* hwin_query_ptr(HWIN win, int offset);
HOST_API int hwin_set_ptr(HWIN win, int offset, void* ptr);

HOST_API HWIN hwin_parent(HWIN win);
HOST_API HWIN hwin_owner(HWIN win);
HOST_API HWIN hwin_child_by_id(HWIN parent, uint16_t id); // 0 when there is none
HOST_API uint16_t hwin_id(HWIN win);

// ---- Position, visibility, focus -----------------------------------------------------------
// The position record as the window system reports it.
struct HwPos {
    uint32_t flags;       // HW_POS_* state flags
    int32_t cy, cx, y, x; // size and lower-left corner
    uint32_t behind;      // the window above which it stands in z-order (0 when unknown)
    uint32_t win;         // its own handle
    uint32_t reserved1, reserved2;
};

enum : uint32_t {
    HW_POS_SIZE = 0x0001,
    HW_POS_MOVE = 0x0002,
    HW_POS_SHOW = 0x0008,
    HW_POS_HIDE = 0x0010,
    HW_POS_ACTIVATE = 0x0020,
    HW_POS_MINIMIZE = 0x0040,
    HW_POS_RESTORE = 0x0080,
};

HOST_API int hwin_set_pos(HWIN win, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags);
HOST_API int hwin_query_pos(HWIN win, HwPos* pos);
// The window's own rectangle: (0, 0) to (cx, cy).
HOST_API int hwin_query_rect(HWIN win, HwRect* rc);
HOST_API int hwin_show(HWIN win, int show);
// Visible on the screen: shown itself, every ancestor shown, and its frame not minimized.
HOST_API int hwin_is_visible(HWIN win);
HOST_API int hwin_enable(HWIN win, int enable);
HOST_API int hwin_is_enabled(HWIN win);
HOST_API int hwin_set_text(HWIN win, const char* text);
HOST_API int hwin_query_text(HWIN win, char* buf, size_t cb); // returns the length copied
HOST_API int hwin_set_focus(HWIN win);
HOST_API HWIN hwin_query_focus(void);
