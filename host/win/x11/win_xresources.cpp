// The desktop's resolution as the X resource database gives it (Xft.dpi), matched by the X
// resource manager itself as Xft asks for it: the resource "dpi" of the program "Xft", so that
// "Xft.dpi", "Xft*dpi" and "*dpi" count as they count for every X client, the most specific
// first and, among equals, the last. No connection to a server is needed.
#include "win_xresources.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <mutex>

#include "text_trim.h"

namespace winsys {
namespace {

constexpr size_t kShownChars = 32;

using htext_detail::trim;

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

// The names a line must be made of to be the resource that Xft asks for: its own name and class
// ("Xft.dpi", "Program.Name") and the wildcard of one level.
bool could_match(std::string_view name) {
    name = trim(name);
    if (name.empty()) return false;
    while (!name.empty()) {
        const size_t binding = name.find_first_of(".*");
        const std::string_view component = name.substr(0, binding);
        if (!component.empty() && component != "Xft" && component != "dpi" && component != "Program" &&
            component != "Name" && component != "?")
            return false;
        name.remove_prefix(binding == std::string_view::npos ? name.size() : binding + 1);
    }
    return true;
}

// The lines of the database whose resource could be Xft.dpi, whole (with the lines that a
// trailing backslash joins to them); all others are left out before the resource manager sees
// them: no "#include" of a file that a client names, and no name of a hostile database kept as a
// quark, which lives as long as the process.
std::string candidate_lines(std::string_view database) {
    std::string out;
    while (!database.empty()) {
        size_t end = 0;
        for (;;) { // a backslash before the line's end joins the next line
            end = database.find('\n', end);
            if (end == std::string_view::npos) break;
            size_t slashes = 0;
            while (slashes < end && database[end - 1 - slashes] == '\\')
                slashes++;
            if (slashes % 2 == 0) break;
            end++;
        }
        const std::string_view line = database.substr(0, end);
        database.remove_prefix(end == std::string_view::npos ? database.size() : end + 1);
        const size_t colon = line.find(':');
        const std::string_view head = trim(line.substr(0, colon));
        if (colon == std::string_view::npos || head.empty() || head.front() == '!' || head.front() == '#' ||
            !could_match(head))
            continue;
        out.append(line);
        out += '\n';
    }
    return out;
}

} // namespace

XftDpi xft_dpi_parse(std::string_view database) {
    static std::once_flag initialized;
    std::call_once(initialized, [] { XrmInitialize(); });
    XftDpi found;
    // The resource manager reads a C string: the database ends at its first NUL, as the
    // property's text ends there for every client.
    const std::string text = candidate_lines(database.substr(0, database.find('\0')));
    XrmDatabase db = XrmGetStringDatabase(text.c_str());
    if (!db) return found;
    char* type = nullptr;
    XrmValue value{};
    // As XGetDefault(display, "Xft", "dpi") asks, which Xft uses.
    if (XrmGetResource(db, "Xft.dpi", "Program.Name", &type, &value) && value.addr) {
        found.found = true;
        const std::string_view v = trim(std::string_view(value.addr, value.size ? value.size - 1 : 0));
        found.text = std::string(v.substr(0, kShownChars));
        double dpi = 0;
        found.valid = parse_decimal(v, &dpi) && dpi >= kXftDpiLowest && dpi <= kXftDpiHighest;
        if (found.valid) found.dpi = dpi;
    }
    XrmDestroyDatabase(db);
    return found;
}

} // namespace winsys
