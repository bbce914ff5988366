// Breaking a text into lines of a given width, for controls that must show every character.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace winsys {

// The width of a piece of text, as it will be drawn.
using TextMeasure = std::function<double(std::string_view)>;

// Lines no wider than `width`: broken at spaces where it can be (the space goes), inside a
// word that is wider than a line by itself (after its last path separator that fits, else
// after the last character that fits, never inside a UTF-8 character). Newlines stay breaks.
std::vector<std::string> wrap_lines(std::string_view text, double width, const TextMeasure& measure);

} // namespace winsys
