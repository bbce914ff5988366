// The frame's system menu: its class, its items and their text in FLTK's menu syntax.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win_types.h"

namespace winsys {

// The built-in class of a frame's system menu, the window with id HW_ID_SYSMENU.
const WinClass& sysmenu_class();

// Replaces every item of a system menu (dialogs keep only Move and Close).
void sysmenu_set_items(HWIN sysmenu, std::vector<MenuItem> items);

// '~' marks the mnemonic (FLTK's '&'); '&', '/', '|' and '\' are kept as plain characters.
std::string menu_label_text(std::string_view text);

} // namespace winsys
