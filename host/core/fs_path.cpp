// Drive paths: parsing them against the current directory, and Linux paths back to drive form.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fs_internal.h"

namespace hfs_detail {

namespace {

namespace fs = std::filesystem;

// Translates between drive paths and Linux paths by text alone, apart from asking for the current
// directory. push_parts does the normalizing for both directions: parse_path uses it to build a
// DrivePath, and native_to_drive to clean a Linux path before longest_drive picks the drive it
// lies on. A current directory outside the drive folders is a case of its own, carried as drive 0
// with parts that start at "/".
bool is_sep(char c) {
    return c == '\\' || c == '/';
}

// Adds the components of s; "." is dropped and ".." never climbs above the root.
void push_parts(std::vector<std::string>& parts, std::string_view s, bool backslash_too) {
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i;
        while (j < s.size() && !(s[j] == '/' || (backslash_too && s[j] == '\\')))
            ++j;
        const std::string_view part = s.substr(i, j - i);
        // Removes the component by text, without following links on disk.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = j + 1;
    }
}

// Length of root when it is a whole-component prefix of path, else 0.
size_t prefix_len(std::string_view root, std::string_view path) {
    if (root.empty() || path.empty() || path[0] != '/') return 0;
    // "/" already ends in a separator, so the boundary test below would fail for it.
    if (root == "/") return 1;
    if (path.substr(0, root.size()) != root) return 0;
    // The boundary test keeps "/srv/a" from matching "/srv/ab".
    return (path.size() == root.size() || path[root.size()] == '/') ? root.size() : 0;
}

std::string current_dir() {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf) != nullptr) return buf;
    std::error_code ec;
    return fs::current_path(ec).string(); // longer than PATH_MAX, or empty when deleted
}

// The folder drive whose folder (real or as configured) is the longest prefix of path.
unsigned longest_drive(const HostEnv& env, std::string_view path, size_t* matched) {
    unsigned best = 0;
    size_t best_len = 0;
    for (unsigned n = 1; n <= 26; ++n) {
        const Drive& d = env.drives[n - 1];
        if (d.kind != DriveKind::folder) continue;
        for (const std::string* root : {&d.root, &d.alias}) {
            const size_t len = prefix_len(*root, path);
            // With drives at /srv and /srv/data, a path below /srv/data goes to the second. On
            // equal lengths the lower letter stays.
            if (len > best_len) {
                best = n;
                best_len = len;
            }
        }
    }
    *matched = best_len;
    return best;
}

} // namespace

const std::string& root_of(const HostEnv& env, unsigned drive) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string slash = "/";
    return drive == 0 ? slash : env.drives[drive - 1].root;
}

unsigned current_drive(const HostEnv& env, std::vector<std::string>* parts, bool* inside) {
    const std::string cwd = current_dir();
    size_t matched = 0;
    const unsigned n = longest_drive(env, cwd, &matched);
    if (inside != nullptr) *inside = n != 0;
    if (parts != nullptr) {
        parts->clear();
        // A backslash is an ordinary character in a Linux name, so it doesn't split here. Outside
        // the drives nothing is cut off, and the parts start at "/".
        push_parts(*parts, std::string_view(cwd).substr(n != 0 ? matched : 0), false);
    }
    return n != 0 ? n : env.boot;
}

int parse_path(const HostEnv& env, const char* path, DrivePath& out) {
    if (path == nullptr || *path == '\0') return HFS_ERR_INVALID_PARAMETER;
    const size_t len = std::strlen(path);
    if (len >= HFS_MAXPATH) return HFS_ERR_PATH_TOO_LONG;
    std::string_view rest(path, len);
    out.parts.clear();

    const char c = rest[0];
    const bool lettered =
        rest.size() >= 2 && rest[1] == ':' && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    if (lettered) {
        // 0x20 makes the letter lower case: 'C' becomes 'c', 2 above 'a', so drive 3.
        out.drive = unsigned((c | 0x20) - 'a') + 1;
        if (env.drives[out.drive - 1].kind == DriveKind::none) return HFS_ERR_INVALID_DRIVE;
        rest.remove_prefix(2);
        if (rest.empty() || !is_sep(rest[0])) {
            // "X:name": the current directory when it is on X:, else the root of X:.
            std::vector<std::string> cwd;
            bool inside = false;
            // current_drive also answers the boot drive when the directory lies on no drive;
            // without the test of inside, parts counted from "/" would be put below that drive's
            // root.
            if (current_drive(env, &cwd, &inside) == out.drive && inside) out.parts = std::move(cwd);
        }
    } else if (is_sep(c)) {
        out.drive = current_drive(env);
        if (out.drive == 0) return HFS_ERR_INVALID_DRIVE;
    } else {
        bool inside = false;
        const unsigned n = current_drive(env, &out.parts, &inside);
        out.drive = inside ? n : 0;
        // No parts can mean the directory is "/" or that it couldn't be determined; only the
        // second gives an empty string.
        if (!inside && out.parts.empty() && current_dir().empty()) return HFS_ERR_PATH_NOT_FOUND;
    }
    push_parts(out.parts, rest, true);
    return 0;
}

int native_to_drive(const HostEnv& env, std::string_view native, std::string& out) {
    if (native.empty()) return HFS_ERR_INVALID_PARAMETER;
    std::vector<std::string> parts;
    if (native[0] != '/') {
        const std::string cwd = current_dir();
        if (cwd.empty()) return HFS_ERR_PATH_NOT_FOUND;
        push_parts(parts, cwd, false);
    }
    push_parts(parts, native, false);
    // Rebuilt from the parts, without "..", "." or doubled slashes, since longest_drive compares
    // plain text.
    std::string abs = "/";
    for (const std::string& part : parts) {
        if (abs.size() > 1) abs += '/';
        abs += part;
    }

    size_t matched = 0;
    const unsigned n = longest_drive(env, abs, &matched);
    if (n == 0) return HFS_ERR_INVALID_DRIVE;
    parts.clear();
    push_parts(parts, std::string_view(abs).substr(matched), false);
    out.assign(1, char('A' + n - 1));
    out += ":\\";
    for (size_t i = 0; i < parts.size(); ++i) {
        // Such a name would read as two components in a drive path.
        if (parts[i].find('\\') != std::string::npos) return HFS_ERR_INVALID_NAME;
        if (i != 0) out += '\\';
        out += parts[i];
    }
    // out holds the full text even when the answer is that it's too long.
    return out.size() < HFS_MAXPATH ? 0 : HFS_ERR_PATH_TOO_LONG;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        // Setting 0x20 also pairs characters such as '@' and '`', hence the check that the result
        // is a letter.
        if (x != y && !((x | 0x20) == (y | 0x20) && (x | 0x20) >= 'a' && (x | 0x20) <= 'z')) return false;
    }
    return true;
}

int copy_out(std::string_view s, char* buf, size_t cb) {
    if (buf == nullptr || cb == 0) return HFS_ERR_BUFFER_OVERFLOW;
    // The NUL needs room too: 7 characters need cb of at least 8.
    if (s.size() >= cb) {
        buf[0] = '\0';
        return HFS_ERR_BUFFER_OVERFLOW;
    }
    std::memcpy(buf, s.data(), s.size());
    buf[s.size()] = '\0';
    return 0;
}

} // namespace hfs_detail
