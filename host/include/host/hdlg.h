// The host dialog manager: dialogs built from layouts in the program's resources, and controls.
//
// Dialogs and their controls are windows of the host window system (hwin.h): a dialog is a
// frame whose procedure is the caller's dialog procedure, each control a child window with its
// id. Layouts give positions and sizes in dialog units from the lower-left corner of the
// dialog's client area (or of the screen, for the dialog itself); a dialog unit is a quarter of
// the dialog font's average character width across and an eighth of its height up. The dialog
// font is the dialog's font attribute (a page inherits its parent's), else HW_DEFAULT_FONT.
// A layout's size is that of the client area: border and title bar come on top of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hapi.h"
#include "host/hwin.h"

// ---- Layouts -------------------------------------------------------------------------------
enum : uint16_t {
    HW_CTL_STATIC = 1, // text (HW_SS_*) or an icon (HW_SS_ICON, text "#id")
    HW_CTL_GROUPBOX = 2,
    HW_CTL_CHECKBOX = 3,
    HW_CTL_RADIO = 4, // radio buttons between two HW_WS_GROUP starts form one group
    HW_CTL_PUSHBUTTON = 5,
    HW_CTL_ENTRY = 6,
    HW_CTL_SPIN = 7, // a number field with up and down arrows
    HW_CTL_NOTEBOOK = 8,
};

// Control styles, by kind: constants rather than enumerators, so that they combine with the
// HW_WS_* window styles without mixing two enumerations.
inline constexpr uint32_t HW_SS_WORDBREAK = 0x0100;      // static text: wrapped at word boundaries
inline constexpr uint32_t HW_SS_ICON = 0x0200;           // static: the program's icon named by the text "#id"
inline constexpr uint32_t HW_BS_DEFAULT = 0x0100;        // push button chosen by Enter
inline constexpr uint32_t HW_BS_HELP = 0x0200;           // push button that asks for help (HM_HELP)
inline constexpr uint32_t HW_BS_NOPOINTERFOCUS = 0x0400; // a click does not take the focus
inline constexpr uint32_t HW_ES_MARGIN = 0x0100;
inline constexpr uint32_t HW_ES_AUTOSCROLL = 0x0200;
inline constexpr uint32_t HW_ES_READONLY = 0x0400;
inline constexpr uint32_t HW_ES_RIGHT = 0x0800;     // accepted; the text stays left-aligned
inline constexpr uint32_t HW_SPS_READONLY = 0x0100; // spin button: the entry part takes no typing
inline constexpr uint32_t HW_SPS_RIGHT = 0x0200;
inline constexpr uint32_t HW_SPS_MASTER = 0x0400;    // accepted; every spin button is its own

// Dialog styles.
enum : uint32_t {
    HW_DS_BORDER = 0x0001, // a dialog border
    HW_DS_TITLEBAR = 0x0002,
    HW_DS_SYSMENU = 0x0004,
    HW_DS_VISIBLE = 0x0008, // shown as soon as it is loaded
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

// ---- Messages to and from controls ---------------------------------------------------------
enum : HwMsg {
    // Notices (HM_CONTROL p1 high word).
    HW_BN_CLICKED = 1,   // a check box or radio button was clicked (push buttons command)
    HW_EN_KILLFOCUS = 2, // an entry field lost the focus
    HW_SPN_ENDSPIN = 3,  // the user let go of a spin arrow
    HW_EN_CHANGE = 4,    // the user changed an entry field's text
};
// Page attributes (HM_NB_INSERTPAGE p1).
enum : uint32_t {
    HW_NBP_MAJORTAB = 0x0001,   // the page has a major tab
    HW_NBP_STATUSTEXT = 0x0002, // the page shows its status line
    HW_NBP_AUTOSIZE = 0x0004,   // the notebook sizes the page window to the page area
};
enum : HwMsg {
    HM_BTN_QUERYCHECK = 0x0200,   // answer: 1 checked, 0 not
    HM_BTN_SETCHECK = 0x0201,     // p1: 1 or 0; makes no clicked notice (a checked radio
                                  // button unchecks the others of its group)
    HM_SPIN_SETLIMITS = 0x0210,   // p1: upper, p2: lower (int32_t); the value is kept inside
    HM_SPIN_SETVALUE = 0x0211,    // p1: value (int32_t), held to the limits
    HM_SPIN_QUERYVALUE = 0x0212,  // p1: pointer to int32_t; answer 1
    HM_ENTRY_SETLIMIT = 0x0220,   // p1: most characters
    HM_NB_SETTABSIZE = 0x0230,    // p1: width | height << 16 of the major tabs, in pixels
    HM_NB_INSERTPAGE = 0x0231,    // p1: HW_NBP_*; answer: the new page id (after the last page)
    HM_NB_SETSTATUSTEXT = 0x0232, // p1: page id, p2: text
    HM_NB_SETTABTEXT = 0x0233,    // p1: page id, p2: text
    HM_NB_SETPAGEWINDOW = 0x0234, // p1: page id, p2: the page's window (shown on its turn)
    HM_NB_TURNTOPAGE = 0x0235,    // p1: page id
    HM_NB_QUERYPAGE = 0x0236,     // answer: the page id on top, 0 when there is none
    HM_NB_QUERYPAGEAREA = 0x0237, // p1: pointer to HwRect, the page area from the notebook's
                                  // lower-left corner
};

// hdlg_process and hdlg_run when the dialog could not be loaded or run.
enum : uint32_t { HW_DLG_ERROR = 0xFFFF };

// ---- Dialogs -------------------------------------------------------------------------------
// A dialog is a window of hwin.h: with the desktop as parent a frame of its own (no task-bar
// entry, kept above its owner's frame), else a borderless child of `parent` (a notebook page).
// Its procedure is `proc`, which passes what it does not handle to hdlg_default_proc; window
// data slots 0 and 8 are the procedure's own. The procedure hears HM_CREATE first, then
// HM_INITDLG (p1: the first tab stop, p2: `create_param`) once the controls exist; after it
// the first tab stop gets the focus unless the procedure has set the focus itself (its answer
// is not looked at).
// Push buttons post HM_COMMAND (p1: their id, p2: HW_CMDSRC_PUSHBUTTON), help buttons HM_HELP;
// controls send HM_CONTROL notices (p1: id | notice << 16, p2: the control window).
// Keys in a dialog: Tab and Shift+Tab between tab stops, Enter presses the focused push button
// or else the default button, Escape posts command 2 (HW_CMDSRC_ACCELERATOR), Alt with a
// mnemonic letter presses that control (or focuses the tab stop after a static text), arrows
// move within a group. The manager's close request becomes HM_CLOSE, then command 2.
//
// Loads layout `id` of the program's resources (module 0) and creates the dialog with `proc`
// (hdlg_default_proc when null). Modeless: returns the dialog window at once, 0 on failure.
HOST_API HWIN hdlg_load(HWIN parent, HWIN owner, HwProc proc, uint32_t module, uint16_t id,
                        void* create_param);
// Runs the dialog modally until it is dismissed, and returns the dismissal value: shows it,
// disables the owner's frame, handles sends and posted messages in a nested loop, then
// enables the owner's frame again and gives it the focus. HW_DLG_ERROR when it cannot run or
// was destroyed before being dismissed; an HM_QUIT ends the loop early (and stays queued).
HOST_API uint32_t hdlg_process(HWIN dlg);
// hdlg_load, hdlg_process and the dialog's destruction in one call.
HOST_API uint32_t hdlg_run(HWIN parent, HWIN owner, HwProc proc, uint32_t module, uint16_t id,
                           void* create_param);
// Hides the dialog and ends its modal loop with `result`. A modeless dialog with a frame of its
// own is destroyed once the current message has been handled; a page is only hidden.
HOST_API int hdlg_dismiss(HWIN dlg, uint32_t result);
// The dialog's default handling: commands dismiss a dialog that has its own frame with the
// command id (pages ignore them), HM_CLOSE becomes command 2 (HW_CMDSRC_OTHER), the system
// menu's Move and Close work, HM_HELP goes to the help manager (hwin.h), which answers it for
// this dialog or page.
HOST_API HwResult hdlg_default_proc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2);

// The control with `id` among the dialog's children; 0 when there is none.
HOST_API HWIN hdlg_item(HWIN dlg, uint16_t id);
HOST_API int hdlg_set_item_text(HWIN dlg, uint16_t id, const char* text);
// Copies at most cb - 1 bytes and a NUL; returns the length copied (0 for no such item).
// An entry field's text is what the user typed, a spin button's its value in decimal.
HOST_API int hdlg_query_item_text(HWIN dlg, uint16_t id, char* buf, size_t cb);
HOST_API HwResult hdlg_send_item(HWIN dlg, uint16_t id, HwMsg msg, HwParam p1, HwParam p2);

// ---- The standard font dialog --------------------------------------------------------------
#define HW_CLR_BLACK 0x000000u
#define HW_SYSCLR_WINDOW 0xFF000000u // the system's window background colour

struct HwFontDialog {
    const char* title;     // the dialog's title
    HDRAW screen;          // a drawing context of the screen (hwin_get_draw(HWIN_DESKTOP)):
                           // the fonts offered are those it can draw with
    char* family;          // in: the family to preselect, empty for none; out: the chosen family
    size_t family_cb;      // the size of `family`, NUL included
    uint32_t points_fixed; // in: the size to preselect (0: none); out: the chosen size in points,
                           // 16.16 fixed point (10.5 points is 0x000A8000)
    uint32_t fg, bg;       // preview colours: 0xRRGGBB, or HW_SYSCLR_WINDOW
    char face[64];         // out: the chosen face name, e.g. "DejaVu Sans Bold"
};

// Runs the standard font dialog modally, owned by `owner` (HWIN_DESKTOP for none; the owner's
// frame is disabled meanwhile), always as a top-level window whatever `parent` is: the user picks
// a family, one of its faces and a size (1 to 144 points, fractions allowed), with a preview.
// A family and a size are chosen at the start only when the request names them. By keyboard:
// Tab between the lists, the size field and the buttons, arrows in a list, typing into a list
// picks the first entry that begins with the typed text, Enter is OK and Escape Cancel. Answers
// 1 when a font was chosen (family, points_fixed and face are filled; faces whose names do not
// fit `face` are not offered), 0 when the user cancelled (nothing is changed), HW_DLG_ERROR when
// it cannot run.
HOST_API uint32_t hdlg_font_dialog(HWIN parent, HWIN owner, HwFontDialog* fd);
