// The system menu's items and their text in FLTK's menu syntax.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "win_types.h"

namespace winsys {

// Replaces every item of a system menu (dialogs keep only Move and Close).
void sysmenu_set_items(HWIN sysmenu, std::vector<MenuItem> items);

// '~' marks the mnemonic (FLTK's '&'); '&', '/', '|' and '\' are kept as plain characters.
std::string menu_label_text(std::string_view text);

} // namespace winsys
