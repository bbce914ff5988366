// Fuzz target of the drive map's parser: any text gives a description of its lines in order:
// entries of drives A: to Z:, at most 20 warnings free of control bytes, and the boot drive.
// (What the file system says of the paths is settled apart, and tested apart.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sys_internal.h"

using namespace hsys_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool printable(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// A path as the line gives it: without the comment, the line end or blanks at either end.
bool trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\v\f";
    return text.find_first_of("\n#") == std::string_view::npos &&
           (text.empty() || (blanks.find(text.front()) == std::string_view::npos &&
                             blanks.find(text.back()) == std::string_view::npos));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    unsigned lines = 1;
    for (const char c : text)
        lines += c == '\n';

    const DriveMapText map = parse_drive_map(text);
    unsigned last = 1, warnings = 0;
    for (const DriveMapEntry& e : map.entries) {
        check(e.line >= last && e.line <= lines); // in line order
        last = e.line;
        if (e.kind == DriveMapEntry::Kind::warning)
            check(++warnings <= 20 && e.drive == 0 && !e.text.empty() && printable(e.text));
        else
            check(e.drive >= 1 && e.drive <= 26 && e.line >= 1 && trimmed(e.text) &&
                  (e.kind == DriveMapEntry::Kind::swap || !e.text.empty()));
    }
    check(map.more_warnings == 0 || warnings == 20);
    check(map.boot <= 26 && (map.boot == 0) == (map.boot_line == 0) && map.boot_line <= lines);
    return 0;
}
