// The help window: a frame of its own with the contents, the panel's text, Back and Close.
#pragma once

#include <cstdint>
#include <string>

#include "help_record.h"

namespace winsys {

// Shows `panel` in the instance's help window, making the window the first time. The frame
// `back_to` gets the focus back when the help window is closed.
void help_window_show(HwHelpRec& help, uint16_t panel, HWIN back_to);
void help_window_destroy(HwHelpRec& help);
// The text the help window shows now, as its lines read; empty when it has no window.
std::string help_window_text(const HwHelpRec& help);

} // namespace winsys
