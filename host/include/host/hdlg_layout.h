// Dialog layouts, as the program's resources hold them: the dialog, and its controls by kind,
// position, size and style.
//
// Types and numbers only: no calls. Layouts give positions and sizes in dialog units from the
// lower-left corner of the dialog's client area (or of the screen, for the dialog itself); a
// dialog unit is a quarter of the dialog font's average character width across and an eighth of
// its height up. The dialog font is the dialog's font attribute (a page inherits its parent's),
// else HW_DEFAULT_FONT. A layout's size is that of the client area: border and title bar come on
// top of it.
#pragma once

#include <cstdint>

#include "host/hwin_types.h"
#include "host/hwin_window.h" // the window styles (HW_WS_*) that items combine with their kind's

enum : uint16_t {
    HW_CTL_STATIC = 1, // text (HW_SS_*) or an icon (HW_SS_ICON, text "#id")
    HW_CTL_GROUPBOX = 2,
    HW_CTL_CHECKBOX = 3,
    HW_CTL_RADIO = 4, // radio buttons between two HW_WS_GROUP starts form one group
    HW_CTL_PUSHBUTTON = 5,
    HW_CTL_ENTRY = 6,
    HW_CTL_SPIN = 7,     // a number field with up and down arrows
    HW_CTL_NOTEBOOK = 8, // pages with major tabs on its right edge and a status line
};

// Control styles, by kind: constants rather than enumerators, so that they combine with the
// HW_WS_* window styles without mixing two enumerations.
inline constexpr uint32_t HW_SS_WORDBREAK = 0x0100;      // static text: wrapped at word boundaries
inline constexpr uint32_t HW_SS_ICON = 0x0200;           // static: the program's icon named by the text "#id"
inline constexpr uint32_t HW_BS_DEFAULT = 0x0100;        // push button chosen by Enter
inline constexpr uint32_t HW_BS_HELP = 0x0200;           // push button that asks for help (HM_HELP)
inline constexpr uint32_t HW_BS_NOPOINTERFOCUS = 0x0400; // a click does not take the focus
inline constexpr uint32_t HW_ES_READONLY = 0x0400;
inline constexpr uint32_t HW_ES_RIGHT = 0x0800;     // entry field: the text right-aligned while it fits
inline constexpr uint32_t HW_SPS_READONLY = 0x0100; // spin button: the entry part takes no typing
inline constexpr uint32_t HW_SPS_RIGHT = 0x0200;

// Dialog styles.
enum : uint32_t {
    HW_DS_BORDER = 0x0001, // a dialog border
    HW_DS_TITLEBAR = 0x0002,
    HW_DS_SYSMENU = 0x0004,
    HW_DS_VISIBLE = 0x0008, // shown as soon as it is loaded
    // A sizing border instead of the dialog border: the user may make the dialog larger than its
    // layout, never smaller. Its controls keep their places from its lower-left corner; the
    // procedure hears HM_SIZE (frame sizes) and moves or sizes them for the new room.
    HW_DS_SIZEBORDER = 0x0010,
};

struct HwDialogItem {
    uint16_t kind; // HW_CTL_*
    uint16_t id;   // HW_ID_NONE for none
    const char* text;
    int16_t x, y, cx, cy; // dialog units
    uint32_t style;       // HW_WS_* | kind styles
};

struct HwDialogTemplate {
    uint16_t id;
    const char* title;    // also the X window's name
    int16_t x, y, cx, cy; // dialog units; 0 x 0 for a notebook page, sized by its notebook
    uint32_t style;       // HW_DS_*
    uint16_t count;
    const HwDialogItem* items;
};
