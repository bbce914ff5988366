// The desktop's resolution as the X resource database gives it (Xft.dpi), matched by the X
// resource manager (Xrm of libX11) without a connection to a server.
#pragma once

#include <string>
#include <string_view>

namespace winsys {

// The resolutions taken from Xft.dpi; a value outside them is no resolution but a mistake.
constexpr double kXftDpiLowest = 24;
constexpr double kXftDpiHighest = 960;

struct XftDpi {
    bool found = false; // the database has a line that sets Xft.dpi (Xft.dpi, Xft*dpi, *dpi...)
    bool valid = false; // ...whose value is a number of dots per inch within the range
    double dpi = 0;
    std::string text; // the value as written (at most 32 characters), for a message
};

// Reads Xft.dpi from a resource database in the form of the RESOURCE_MANAGER property, as Xft
// reads it (XGetDefault's "Xft", "dpi"): the most specific line that matches counts, the last
// among equals.
XftDpi xft_dpi_parse(std::string_view database);

} // namespace winsys
