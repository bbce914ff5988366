// The dialog controls as built-in window classes, and what the dialog manager asks of them.
#pragma once

#include <string_view>

#include "win_types.h"

namespace winsys {

// The class of a layout item kind (HW_CTL_*); null for an unknown kind.
const WinClass* control_class(uint16_t kind);
bool is_control(const WinRec& rec);
// HW_CTL_* of a control window, 0 for other windows.
uint16_t control_kind(HWIN win);

// What a click does, from the keyboard: push buttons command, check boxes toggle, radio buttons
// check. False for controls that cannot be pressed, or are disabled.
bool control_press(HWIN ctl);

// Notebooks: the window of the page on top (0 for none), turning by `by` pages without going
// round (false when there is no such page), and whether a window is a page of a notebook.
HWIN notebook_top_window(HWIN notebook);
bool notebook_step(HWIN notebook, int by);
bool is_notebook_page(HWIN win);

// Entry fields: selects the whole text, as when the field is reached with the keyboard.
void entry_select_all(HWIN ctl);

// Each kind's class, defined beside its widget.
const WinClass& static_class();
const WinClass& groupbox_class();
const WinClass& checkbox_class();
const WinClass& radio_class();
const WinClass& pushbutton_class();
const WinClass& entry_class();
const WinClass& spin_class();
const WinClass& notebook_class();

} // namespace winsys
