// The font attribute's text, "points.face name": parsed apart from FLTK and fontconfig.
#include "win_font_attr.h"
#include "text_trim.h"

namespace winsys {
namespace {

using htext_detail::trim;

} // namespace

bool font_attribute_parse(std::string_view text, FontAttribute* out) {
    text = trim(text.substr(0, text.find('\0'))); // the text of a buffer ends at its first NUL
    size_t dot = text.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 4) return false;
    int points = 0;
    for (char ch : text.substr(0, dot)) {
        if (ch < '0' || ch > '9') return false;
        points = points * 10 + (ch - '0');
    }
    std::string_view face = trim(text.substr(dot + 1));
    if (points == 0 || face.empty()) return false;
    out->points = points;
    out->face = std::string(face);
    return true;
}

} // namespace winsys
