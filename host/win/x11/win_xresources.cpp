// The desktop's resolution as the X resource database gives it (Xft.dpi), parsed apart from X.
#include "win_xresources.h"

namespace winsys {
namespace {

// Splits the database into lines, keeps the value of the latest line with the wanted name, and
// converts that one value after the loop. The result tells three cases apart: no such line, a line
// whose value is unusable (its start is kept as text for a message), and a usable resolution.
constexpr std::string_view kName = "Xft.dpi";
constexpr size_t kShownChars = 32;

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Digits with an optional fraction ("192", "96.5"); false for anything else.
bool parse_decimal(std::string_view s, double* out) {
    double whole = 0, scale = 1;
    bool digits = false, point = false;
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            // For "96.5" the whole part reaches 96, then scale drops to 0.1 and 5 * 0.1 is added.
            if (point)
                scale /= 10, whole += (c - '0') * scale;
            else if (whole < 1e6) // beyond any resolution already: no need to count further
                whole = whole * 10 + (c - '0');
        } else {
            return false;
        }
    }
    *out = whole;
    // An empty value or a lone "." passes the loop without a digit and is refused here.
    return digits;
}

} // namespace

XftDpi xft_dpi_parse(std::string_view database) {
    XftDpi found;
    std::string_view value;
    while (!database.empty()) {
        const size_t end = database.find('\n');
        std::string_view line = database.substr(0, end);
        database.remove_prefix(end == std::string_view::npos ? database.size() : end + 1);
        line = trim(line);
        if (line.empty() || line.front() == '!') continue;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || trim(line.substr(0, colon)) != kName) continue;
        found.found = true;
        // A later line replaces an earlier value even when it is empty or malformed; a good 96
        // above does not rescue it.
        value = trim(line.substr(colon + 1));
    }
    if (!found.found) return found;
    found.text = std::string(value.substr(0, kShownChars));
    double dpi = 0;
    found.valid = parse_decimal(value, &dpi) && dpi >= kXftDpiLowest && dpi <= kXftDpiHighest;
    if (found.valid) found.dpi = dpi;
    return found;
}

} // namespace winsys
