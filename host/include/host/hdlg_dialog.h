// Dialogs: loading one from a layout of the program's resources, its default handling, its
// items, and dismissing it.
//
// Like every call of the window system, a call here answers 0 (no window) when it could do
// nothing: no such layout, dialog or item, a window of another thread, no display; else 1 or
// what it names (the dialog, an item, a length, a control's answer).
//
// A dialog is a window of the window system: with the desktop as parent a frame of its own (no
// task-bar entry, kept above its owner's frame), else a borderless child of `parent` (a notebook
// page). Its procedure is `proc`, which passes what it does not handle to hdlg_default_proc;
// window data slots 0 and 8 are the procedure's own. The procedure hears HM_CREATE first, then
// HM_INITDLG (p1: the first tab stop, p2: `create_param`) once the controls exist; after it
// the first tab stop gets the focus unless the procedure has set the focus itself (its answer
// is not looked at).
// Push buttons post HM_COMMAND (p1: their id, p2: HW_CMDSRC_PUSHBUTTON), help buttons HM_HELP;
// controls send HM_CONTROL notices (p1: id | notice << 16, p2: the control window).
// Keys in a dialog: Tab and Shift+Tab between tab stops, Enter presses the focused push button
// or else the default button, Escape posts command 2 (HW_CMDSRC_ACCELERATOR), Alt with a
// mnemonic letter presses that control (or focuses the tab stop after a static text), arrows
// move within a group; Ctrl+C in a message box copies its text. The manager's close request
// becomes HM_CLOSE, then command 2.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hwin_types.h"

// Loads layout `id` of the program's resources and creates the dialog with `proc`
// (hdlg_default_proc when null). Modeless: returns the dialog window at once. `module` names
// the resources the layout is taken from: 0, the program's, which hold every layout; no other
// module has layouts, so another value finds none.
HOST_API HWIN hdlg_load(HWIN parent, HWIN owner, HwProc proc, uint32_t module, uint16_t id,
                        void* create_param);
// Hides the dialog and ends its modal loop with `result`. A modeless dialog with a frame of its
// own is destroyed once the current message has been handled; a page is only hidden.
HOST_API int hdlg_dismiss(HWIN dlg, uint32_t result);
// The dialog's default handling: commands dismiss a dialog that has its own frame with the
// command id (pages ignore them), HM_CLOSE becomes command 2 (HW_CMDSRC_OTHER), the system
// menu's Move and Close work, HM_HELP goes to the help manager (hhelp.h), which answers it for
// this dialog or page.
HOST_API HwResult hdlg_default_proc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2);

// The control with `id` among the dialog's children; 0 when there is none.
HOST_API HWIN hdlg_item(HWIN dlg, uint16_t id);
HOST_API int hdlg_set_item_text(HWIN dlg, uint16_t id, const char* text);
// Copies at most cb - 1 bytes and a NUL; returns the length copied (0 for no such item).
// An entry field's text is what the user typed, a spin button's its value in decimal.
HOST_API int hdlg_query_item_text(HWIN dlg, uint16_t id, char* buf, size_t cb);
HOST_API HwResult hdlg_send_item(HWIN dlg, uint16_t id, HwMsg msg, HwParam p1, HwParam p2);
