// What the font dialog offers: the user's font families with their faces, and point sizes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win_font.h"

namespace winsys {

struct FontFace {
    std::string name;  // the face name, e.g. "DejaVu Sans Bold": what a font attribute names
    std::string style; // as the family calls it, e.g. "Bold"
    int weight = 80, slant = 0, width = 100; // fontconfig's scales
};

struct FontFamily {
    std::string name;
    std::vector<FontFace> faces; // the plainest first
};

// The families fontconfig knows, sorted by name without regard to case; faces whose names do
// not fit `max_face_bytes` (NUL included) are left out.
std::vector<FontFamily> font_families(size_t max_face_bytes);
// The face of the family closest to a plain upright one of normal weight.
size_t font_plainest_face(const FontFamily& family);

// The sizes a font list offers, in points.
const std::vector<double>& font_standard_sizes();
// The smallest and largest size the dialog takes, in points: those a font attribute keeps.
inline constexpr double k_font_min_points = kFontMinPoints, k_font_max_points = kFontMaxPoints;
// A typed size ("10", "10.5", "10,5", blanks around it) in points as 16.16 fixed point; false
// when it is no number or out of range.
bool font_size_parse(std::string_view text, uint32_t* points_fixed);
// The shortest text of a fixed-point size: 0x000A8000 gives "10.5".
std::string font_size_text(uint32_t points_fixed);

} // namespace winsys
