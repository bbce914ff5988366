// The `drives` file of the host folder: its parser, which reads the text alone.
#include "sys_internal.h"
#include "text_trim.h"

namespace hsys_detail {

// Holds a default drive map and turns the text of such a map into entries and a boot drive,
// without touching the file system. parse_drive_map numbers the lines from 1 and hands each to one
// Parser, which gathers folders, swaps and warnings in file order. Drives are numbered 1 for A: to
// 26 for Z:, and 0 means none.
const char* const k_default_drive_map =
    "# Talmo drive map: one drive a line; '#' starts a comment.\n"
    "#   X: FOLDER        drive X: shows FOLDER (absolute, or relative to this folder)\n"
    "#   X: swap [FILE]   drive X: holds SWAPPER.DAT, the swap space in use, read from the\n"
    "#                    running system (the default), from FILE like /proc/meminfo, or\n"
    "#                    from a folder that holds proc/ and sys/ as the system does\n"
    "#   boot X:          the boot drive, whose CONFIG.SYS holds SET lines\n"
    "C: drive_c\n"
    "S: swap\n"
    "Z: /\n"
    "boot C:\n";

namespace {

using htext_detail::k_blanks;

using htext_detail::trim;

// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// "X:" -> 1..26, anything else 0.
unsigned drive_token(std::string_view t) {
    if (t.size() != 2 || t[1] != ':') return 0;
    const char c = t[0];
    if (c >= 'A' && c <= 'Z') return unsigned(c - 'A') + 1;
    if (c >= 'a' && c <= 'z') return unsigned(c - 'a') + 1;
    return 0;
}

constexpr unsigned k_max_warnings = 20; // a file of garbage must not flood the terminal

struct Parser {
    DriveMapText map;
    unsigned warnings = 0;

    void warn(unsigned line, std::string_view message) {
        // Past the limit a warning is only counted, so a bad file cannot grow the entry list with
        // messages.
        if (++warnings > k_max_warnings) {
            ++map.more_warnings;
            return;
        }
        map.entries.push_back({DriveMapEntry::Kind::warning, line, 0, std::string(message)});
    }

    void drive_entry(unsigned n, unsigned line, std::string_view rest) {
        // "swap" must be the whole first word: "swap mem.txt" is a swap drive, "swapdir" a folder.
        // A folder really called swap can be written "./swap". Folder names keep their inner
        // blanks.
        const size_t word_end = rest.find_first_of(k_blanks);
        if (iequals(rest.substr(0, word_end), "swap"))
            map.entries.push_back(
                {DriveMapEntry::Kind::swap, line, n,
                 std::string(word_end == std::string_view::npos ? std::string_view()
                                                                : trim(rest.substr(word_end)))});
        else
            map.entries.push_back({DriveMapEntry::Kind::folder, line, n, std::string(rest)});
    }

    void boot_entry(unsigned n, unsigned line) {
        // The first boot line wins, and boot_line stays with it.
        if (map.boot != 0) {
            warn(line, "boot drive given twice; entry ignored");
            return;
        }
        map.boot = n;
        map.boot_line = line;
    }

    void parse_line(std::string_view raw, unsigned line) {
        // The comment is cut before anything else, so a folder name cannot hold '#': "C: a#b" maps
        // a.
        const std::string_view text = trim(raw.substr(0, raw.find('#')));
        if (text.empty()) return;
        const size_t end = text.find_first_of(k_blanks);
        const std::string_view first = text.substr(0, end);
        const std::string_view rest =
            end == std::string_view::npos ? std::string_view() : trim(text.substr(end));
        // A drive letter with nothing after it is no entry and falls through to the warning.
        if (const unsigned n = drive_token(first); n != 0 && !rest.empty()) {
            drive_entry(n, line, rest);
        } else if (const unsigned b = drive_token(rest); iequals(first, "boot") && b != 0) {
            boot_entry(b, line);
        } else {
            warn(line,
                 "line not understood (expected 'X: folder', 'X: swap [file]' or 'boot X:'); entry ignored");
        }
    }
};

} // namespace

DriveMapText parse_drive_map(std::string_view text) {
    Parser p;
    unsigned line = 0;
    while (!text.empty() || line == 0) {
        const size_t nl = text.find('\n');
        p.parse_line(text.substr(0, nl), ++line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    // map is a member, not a local of its own, so without the move it would be copied.
    return std::move(p.map);
}

} // namespace hsys_detail
