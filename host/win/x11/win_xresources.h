// The desktop's resolution as the X resource database gives it (Xft.dpi): a parser that needs
// no window system.
#pragma once

#include <string>
#include <string_view>

namespace winsys {

// The resolutions taken from Xft.dpi; a value outside them is no resolution but a mistake.
constexpr double kXftDpiLowest = 24;
constexpr double kXftDpiHighest = 960;

struct XftDpi {
    bool found = false; // the database has an Xft.dpi line
    bool valid = false; // ...whose value is a number of dots per inch within the range
    double dpi = 0;
    std::string text; // the value as written (at most 32 characters), for a message
};

// Reads Xft.dpi from a resource database in the form of the RESOURCE_MANAGER property ("name:
// value" a line, '!' comments); the last line that names it counts, as for xrdb.
XftDpi xft_dpi_parse(std::string_view database);

} // namespace winsys
