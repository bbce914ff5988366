// The text of system-menu items in FLTK's menu syntax.
#include "win_menu.h"

namespace winsys {

std::string menu_label_text(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        switch (c) {
        case '~': out += '&'; break;
        case '&': out += "&&"; break;
        case '/':
        case '|':
        case '\\':
            out += '\\'; // FLTK would split a submenu or another item here
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

} // namespace winsys
