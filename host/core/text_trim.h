// The blanks around a piece of text, as every parser of the host trims them: spaces, tabs and
// the line and page controls (CR, LF, VT, FF).
#pragma once

#include <string_view>

namespace htext_detail {

inline constexpr std::string_view k_blanks = " \t\r\n\v\f";

// `s` without the blanks at its two ends.
inline std::string_view trim(std::string_view s) {
    const size_t b = s.find_first_not_of(k_blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(k_blanks) - b + 1);
}

} // namespace htext_detail
