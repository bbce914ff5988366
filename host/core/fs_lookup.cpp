// Case-insensitive lookup of path components in Linux folders, and wildcard matching.
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "fs_internal.h"

namespace hfs_detail {

namespace {

// Matches names without regard to ASCII case, as drive paths expect, on Linux folders that do
// regard it. resolve_parts walks a path one component at a time and asks lookup_name for the
// spelling on disk, while wild_match serves the file search. Bytes outside A to Z are never
// folded, so accented letters must match exactly.
unsigned char fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Length of the UTF-8 character starting at s[i] (a stray byte counts as one).
size_t char_len(std::string_view s, size_t i) {
    // Continuation bytes (10xxxxxx) belong to the character before them: for C3 A9, j stops two
    // bytes on and the length is 2.
    size_t j = i + 1;
    while (j < s.size() && ((unsigned char)s[j] & 0xC0) == 0x80)
        ++j;
    return j - i;
}

// Greedy match that remembers only the last '*'. For "*.txt" and "a.b.txt" the star first takes
// nothing, then grows on each mismatch until it holds "a.b" and the rest fits.
bool match(std::string_view p, std::string_view s) {
    size_t pi = 0, si = 0;
    size_t star_p = std::string_view::npos, star_s = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star_p = pi++;
            star_s = si;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            si += char_len(s, si);
        } else if (pi < p.size() && fold((unsigned char)p[pi]) == fold((unsigned char)s[si])) {
            ++pi;
            ++si;
        } else if (star_p != std::string_view::npos) {
            pi = star_p + 1;
            star_s += char_len(s, star_s);
            si = star_s;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain in the pattern.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

} // namespace

bool has_wildcards(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

bool wild_match(std::string_view pattern, std::string_view name) {
    if (match(pattern, name)) return true;
    // "NAME.*" also matches a NAME without extension, so "*.*" means every file.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
        return match(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

void append_native(std::string& path, std::string_view name) {
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
}

bool lookup_name(const std::string& dir, std::string_view name, std::string& actual) {
    std::string exact = dir;
    append_native(exact, name);
    struct stat st {};
    // lstat, so a link whose target is missing still counts as an existing name.
    if (::lstat(exact.c_str(), &st) == 0) {
        actual.assign(name);
        return true;
    }
    // Only a missing name is worth a scan; other errors, such as a parent that is no folder, end
    // the lookup.
    if (errno != ENOENT) return false;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return false;
    bool found = false;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view entry(e->d_name);
        if (!iequals(entry, name)) continue;
        // Byte order makes the choice among "Readme", "README" and "readme" repeatable.
        if (!found || std::strcmp(e->d_name, actual.c_str()) < 0) actual.assign(entry);
        found = true;
    }
    ::closedir(d);
    return found;
}

std::string resolve_parts(const std::string& root, const std::vector<std::string>& parts, size_t count,
                          size_t* existing) {
    std::string native = root;
    size_t found = 0;
    bool resolving = true;
    std::string actual;
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        if (resolving && lookup_name(native, parts[i], actual)) {
            append_native(native, actual);
            ++found;
        } else {
            // Nothing can exist below a missing component, so the rest is appended as spelled.
            // Parts "docs", "New", "A.txt" with only "Docs" on disk give "Docs/New/A.txt" and a
            // count of 1. This lets a caller create the file.
            resolving = false;
            append_native(native, parts[i]);
        }
    }
    if (existing != nullptr) *existing = found;
    return native;
}

} // namespace hfs_detail
