// Layout texts of controls: the mnemonic letter after '~', and the label FLTK draws.
#pragma once

#include <string>
#include <string_view>

namespace winsys {

// A layout text in FLTK's label terms: '~' marks the mnemonic (FLTK's '&'), "~~" is a tilde and
// '&' is kept as a plain character.
std::string control_label(std::string_view text);
// The mnemonic letter of a layout text, lower case; 0 when it has none.
char control_mnemonic(std::string_view text);

} // namespace winsys
