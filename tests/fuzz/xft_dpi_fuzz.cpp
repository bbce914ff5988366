// Fuzz target of the X resource database's Xft.dpi: a resolution taken is within its range, the
// value quoted in a message stays short, and a line that names it fully, last, decides.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "win_xresources.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view database(reinterpret_cast<const char*>(data), size);
    const winsys::XftDpi x = winsys::xft_dpi_parse(database);
    check(x.text.size() <= 32);
    check(x.found || (!x.valid && x.text.empty()));
    if (x.valid) check(x.dpi >= winsys::kXftDpiLowest && x.dpi <= winsys::kXftDpiHighest);
    // A line that names it fully, after all of them (the database ends at a NUL, and an empty
    // line takes a backslash at its end), decides alone.
    const std::string text(database.substr(0, database.find('\0')));
    const winsys::XftDpi after = winsys::xft_dpi_parse(text + "\n\nXft.dpi: 120\n");
    check(after.found && after.valid && after.dpi == 120);
    // Lines of other resources before it change nothing.
    const winsys::XftDpi other =
        winsys::xft_dpi_parse("Xft.hinting: 1\n*Font: fixed\n" + std::string(database));
    check(other.found == x.found && other.valid == x.valid && other.dpi == x.dpi);
    return 0;
}
