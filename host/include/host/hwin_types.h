// The window system's handles, messages and message parameters, which all its services share.
//
// Types and numbers only; the calls are in one header a service (hwin.h names them all). The
// window system is a procedural interface over FLTK 1.3 on X11. Windows are 32-bit handles into
// one process-wide table; every window belongs to the thread that created it, and its window
// procedure runs only on that thread. Coordinates are pixels with the origin at the lower-left
// corner (of the screen for top-level windows, of the parent for child windows), y growing
// upwards.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hapi.h"

typedef uint32_t HWIN;     // window handle; 0 is no window
typedef uint32_t HwMsg;    // message number
typedef uintptr_t HwParam; // message parameter: wide enough to carry a pointer
typedef intptr_t HwResult; // window procedure answer
typedef HwResult (*HwProc)(HWIN win, HwMsg msg, HwParam p1, HwParam p2);

typedef struct HwQueueRec* HQUEUE; // a thread's message queue
typedef struct HwDrawRec* HDRAW;   // a drawing context
typedef uint32_t HTASK;            // task-list entry; 0 is none
typedef struct HwHelpRec* HHELP;   // help instance

// The desktop: parent of every top-level window.
#define HWIN_DESKTOP ((HWIN)1)

struct HwRect {
    int32_t left, bottom, right, top;
};

// ---- Messages ------------------------------------------------------------------------------
enum : HwMsg {
    HM_NULL = 0x0000,
    HM_CREATE = 0x0101,      // p1: creation data; answer 0 to go on, non-zero to refuse
    HM_DESTROY = 0x0102,     // the window is being destroyed (children are destroyed after it)
    HM_SHOW = 0x0103,        // p1: 1 shown, 0 hidden
    HM_SIZE = 0x0104,        // p1: old (cx | cy << 16), p2: new (cx | cy << 16)
    HM_MOVE = 0x0105,        // the window moved
    HM_ACTIVATE = 0x0106,    // p1: 1 activated, 0 deactivated (frames)
    HM_SETFOCUS = 0x0107,    // p1: the other window, p2: 1 gaining, 0 losing the focus
    HM_COMMAND = 0x0110,     // p1: command id (low 16 bits), p2: source (HW_CMDSRC_*)
    HM_SYSCOMMAND = 0x0111,  // p1: system command (HW_SC_*); frames handle it by default
    HM_CONTROL = 0x0112,     // p1: control id | notice code << 16, p2: control window
    HM_CLOSE = 0x0120,       // close request; the default procedure posts HM_QUIT
    HM_QUIT = 0x0121,        // ends the message loop
    HM_PAINT = 0x0130,       // repaint: call hwin_begin_paint / hwin_end_paint
    HM_BUTTON1DOWN = 0x0140, // p1: x | y << 16 (window coordinates)
    HM_BUTTON1UP = 0x0141,
    HM_BUTTON1DBLCLK = 0x0142,
    HM_BUTTON2DOWN = 0x0143,
    HM_BUTTON2UP = 0x0144,
    HM_BUTTON2CLICK = 0x0145, // button 2 pressed and released without moving
    HM_CHAR = 0x0150,         // p1: HW_KC_* flags | character << 16, p2: key symbol
    HM_ATTRCHANGED = 0x0160,  // p1: the attribute (HW_ATTR_*) that changed; p2: 1 when the display's
                              // resolution changed (Xft.dpi), the attribute itself perhaps not
    HM_INITDLG = 0x0170,      // dialogs: p1 focus window, p2 creation data; answer 1 if focus set
    HM_HELP = 0x0240,         // a help request (F1, a Help button): p1 the control id, p2 HW_CMDSRC_*
    HM_USER = 0x1000,         // first private message number
};

// Command sources (HM_COMMAND p2).
enum : uint32_t {
    HW_CMDSRC_PUSHBUTTON = 1,
    HW_CMDSRC_MENU = 2,
    HW_CMDSRC_ACCELERATOR = 3,
    HW_CMDSRC_OTHER = 0
};

// System commands (HM_SYSCOMMAND p1), the standard items of a frame's system menu.
enum : uint32_t {
    HW_SC_RESTORE = 1,
    HW_SC_MOVE = 2,
    HW_SC_SIZE = 3,
    HW_SC_MINIMIZE = 4,
    HW_SC_HIDE = 5,
    HW_SC_CLOSE = 6,
};

// Key flags in HM_CHAR.
enum : uint32_t { HW_KC_CHAR = 0x01, HW_KC_CTRL = 0x02, HW_KC_ALT = 0x04, HW_KC_SHIFT = 0x08 };

// Reserved window ids of a frame's controls and of its client window.
enum : uint16_t {
    HW_ID_SYSMENU = 0xFF01,
    HW_ID_TITLEBAR = 0xFF02,
    HW_ID_MINBUTTON = 0xFF03,
    HW_ID_CLIENT = 0xFF10,
    HW_ID_NONE = 0xFFFF,
};
