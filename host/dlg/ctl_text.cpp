// Layout texts of controls: the mnemonic letter after '~', and the label FLTK draws.
#include "ctl_text.h"

#include <cctype>

namespace winsys {

// Translates the '~' notation of layout texts: one function rewrites it as an FLTK label, the
// other picks out the mnemonic. Both read "~~" as a plain tilde, so "a~~b ~Cut" gives "a~b &Cut"
// and 'c'.
std::string control_label(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '~' && i + 1 < text.size() && text[i + 1] == '~') {
            out += '~';
            ++i;
        } else if (c == '~') {
            out += '&';
        } else if (c == '&') {
            out += "&&";
        } else {
            out += c;
        }
    }
    return out;
}

char control_mnemonic(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '~') continue;
        if (text[i + 1] == '~') {
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(text[i + 1]);
        // The first single '~' decides; a byte of 0x80 or above, as in UTF-8, gives 0.
        return c < 0x80 && std::isalnum(c) ? static_cast<char>(std::tolower(c)) : 0;
    }
    return 0;
}

} // namespace winsys
