// Fuzz target of the font attribute's text: what parses has readable points and a trimmed
// face, and written out again parses to the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "win_font_attr.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !s.empty() && !blank(s.front()) && !blank(s.back()) && s.find('\0') == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    winsys::FontAttribute a;
    if (!winsys::font_attribute_parse(text, &a)) return 0;
    check(a.points >= 1 && a.points <= 9999 && trimmed(a.face));
    check(text.find('.') != std::string_view::npos);

    winsys::FontAttribute b;
    const std::string again = std::to_string(a.points) + "." + a.face;
    check(winsys::font_attribute_parse(again, &b) && b.points == a.points && b.face == a.face);
    check(winsys::font_attribute_parse(" \t" + again + " ", &b) && b.points == a.points && b.face == a.face);
    return 0;
}
