// Frames: top-level windows with a border, a title-bar row (system menu, title, minimize
// button) and a client window, and the items of their system menu.
//
// Like every call of the window system, a call here answers 0 (no window) when it could do
// nothing: no such frame, a frame of another thread, no display; else 1 or the frame made.
#pragma once

#include <cstdint>

#include "host/hwin_types.h"

// Frame controls and parts.
enum : uint32_t {
    HW_FRAME_TITLEBAR = 0x0001,
    HW_FRAME_SYSMENU = 0x0002,
    HW_FRAME_MINBUTTON = 0x0004,
    HW_FRAME_SIZEBORDER = 0x0008,
    HW_FRAME_DLGBORDER = 0x0010,
    HW_FRAME_ICON = 0x0020,       // icon `resource_id` of the program's resources
    HW_FRAME_ACCELTABLE = 0x0040, // accelerator table `resource_id`
    HW_FRAME_NOTASKLIST = 0x0080, // no automatic task-list entry
    HW_FRAME_CONTROLS = HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU | HW_FRAME_MINBUTTON,
};

// A top-level frame window (or a frame in `parent`). The title is the text drawn in its title
// bar; the task-list title is set separately (hwin_tasklist.h).
HOST_API HWIN hwin_frame_create(HWIN parent, uint32_t frame_flags, const char* title, uint32_t style,
                                int32_t x, int32_t y, int32_t cx, int32_t cy, uint16_t id,
                                uint16_t resource_id);
// Creates the frame controls named in `flags` (those not yet present) with `title`.
HOST_API int hwin_frame_create_controls(HWIN frame, uint32_t flags, uint16_t resource_id, const char* title);
// Lays the frame out again after controls were destroyed or created.
HOST_API void hwin_frame_update(HWIN frame);
// Moving a frame by a drag inside it: called while a window of the frame handles
// HM_BUTTON1DOWN, it lets the pointer, should it go further than a click may with the button
// held, move the frame from the press on (handed to the window manager where one runs). A click
// or a double click moves nothing. Returns 0 when no button-1 press of a shown frame of this
// thread is being handled.
HOST_API int hwin_frame_drag_move(HWIN frame);

// The least size the user may give a frame: its border, its title-bar row while it has one
// (both buttons and a few characters of the title), and room in its client for `lines` lines
// of `digits` digits of the client's font, as the controls and the font are at the time.
HOST_API int hwin_frame_set_min_text(HWIN frame, int digits, int lines);
// The frame's least size now, never more than the screen's; 0 when it is no frame.
HOST_API int hwin_frame_query_min(HWIN frame, int32_t* cx, int32_t* cy);

// Where a frame stands on the desktop: on every desktop, above or below the other windows (with
// both, above). The window manager is asked (_NET_WM_STATE_STICKY, _ABOVE, _BELOW), before the
// frame is first shown and again whenever it is shown after being hidden; without a manager the
// request changes nothing and is no error.
enum : uint32_t { HW_PLACE_STICKY = 0x0001, HW_PLACE_ABOVE = 0x0002, HW_PLACE_BELOW = 0x0004 };
HOST_API int hwin_frame_set_placement(HWIN frame, uint32_t place);

// System menu: append a separator (text null) or a text item with a command id to the pull-down
// of the frame's system menu (the window with id HW_ID_SYSMENU). A '~' marks the mnemonic.
HOST_API int hwin_menu_append(HWIN sysmenu, const char* text, uint16_t command);
// A check item at the end: a text item with a check mark beside it while it is checked. Picking
// it posts its command as any item does; the mark changes only by hwin_menu_set_check, so that
// the program decides what it stands for (two items that exclude each other, say).
HOST_API int hwin_menu_append_check(HWIN sysmenu, const char* text, uint16_t command, int checked);
// Sets or clears the mark of the check items with `command`; 0 when the menu has none.
HOST_API int hwin_menu_set_check(HWIN sysmenu, uint16_t command, int checked);
