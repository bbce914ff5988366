// The font attribute's text, "points.face name": a parser that needs no window system.
#pragma once

#include <string>
#include <string_view>

namespace winsys {

struct FontAttribute {
    int points = 0;
    std::string face;
};

// Parses "10.DejaVu Sans Bold": whole points, a dot, a face name. False when malformed.
bool font_attribute_parse(std::string_view text, FontAttribute* out);

} // namespace winsys
