// The system menu's items and their text in FLTK's menu syntax.
#pragma once

#include <string>
#include <string_view>

#include "host/hapi.h"

namespace winsys {

// '~' marks the mnemonic (FLTK's '&'); '&', '/', '|' and '\' are kept as plain characters.
HOST_API std::string menu_label_text(std::string_view text);

} // namespace winsys
