// Path search: a file looked for in the current directory and in a list of folders.
#include <sys/stat.h>

#include <cstring>

#include "fs_internal.h"

using namespace hfs_detail;

namespace {

// The full drive path of `path` when it names an ordinary file; HFS_ERR_NOT_FOUND when not.
int probe(const HostEnv& env, const char* path, std::string& out) {
    DrivePath dp;
    // A path that can't be parsed counts as not found, so one bad folder in a list doesn't end the
    // search. Without parts the path is a root folder, not a file.
    if (parse_path(env, path, dp) != 0 || dp.parts.empty()) return HFS_ERR_NOT_FOUND;
    // The swap file is answered by name alone, without reading its figures.
    if (dp.drive != 0 && env.drives[dp.drive - 1].kind == DriveKind::swap) {
        if (dp.parts.size() != 1 || !iequals(dp.parts[0], k_swap_file)) return HFS_ERR_NOT_FOUND;
        out.assign(1, char('A' + dp.drive - 1));
        out += ":\\";
        out += k_swap_file;
        return 0;
    }
    const std::string native = resolve_parts(root_of(env, dp.drive), dp.parts, dp.parts.size());
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return HFS_ERR_NOT_FOUND;
    if (!S_ISREG(st.st_mode)) {
        hsys_detail::warn_once(native, std::string("it is ") + hsys_detail::file_kind(st.st_mode) +
                                           ", not a regular file; the search passes over it");
        return HFS_ERR_NOT_FOUND;
    }
    // Going back from the Linux path gives the spelling found on disk, and the drive whose folder
    // lies closest to the file.
    const int rc = native_to_drive(env, native, out);
    if (rc == HFS_ERR_INVALID_DRIVE) {
        // Only a file in the current directory can lie on no drive: a drive path cannot name it.
        hsys_detail::warn_once(native, "not used: the current directory lies on no drive of the drive map " +
                                           env.host_dir + "/drives");
        return HFS_ERR_NOT_FOUND;
    }
    // Errors such as a backslash in a name are passed on, and end the search in the caller.
    return rc;
}

bool names_drive_or_root(const char* file) {
    const char c = file[0];
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // file[1] is read only after a letter, so never beyond the NUL of an empty string.
    return c == '\\' || c == '/' || (letter && file[1] == ':');
}

} // namespace

// Looks in the current directory first when asked to, then in the folders from left to right. A
// file may have folders of its own, as in "sub\a.txt", but no drive and no leading separator.
HOST_API int hfs_search_path(unsigned flags, const char* list, const char* file, char* buf, size_t cb) {
    if (buf == nullptr && cb != 0) return HFS_ERR_INVALID_PARAMETER;
    if (cb != 0) buf[0] = '\0';
    if ((flags & ~unsigned(HFS_SEARCH_CURRENT | HFS_SEARCH_ENVIRONMENT)) != 0 || file == nullptr ||
        *file == '\0' || names_drive_or_root(file))
        return HFS_ERR_INVALID_PARAMETER;
    if (std::strlen(file) >= HFS_MAXPATH) return HFS_ERR_PATH_TOO_LONG;
    if ((flags & HFS_SEARCH_ENVIRONMENT) != 0 && list == nullptr) return HFS_ERR_INVALID_PARAMETER;
    const HostEnv& env = hsys_detail::env();
    std::string found;

    if ((flags & HFS_SEARCH_CURRENT) != 0) {
        const int rc = probe(env, file, found);
        // Only "not found" moves on. A file that is found but doesn't fit in buf ends the search
        // with copy_out's error.
        if (rc != HFS_ERR_NOT_FOUND) return rc == 0 ? copy_out(found, buf, cb) : rc;
    }
    std::string folders;
    if ((flags & HFS_SEARCH_ENVIRONMENT) != 0) {
        // Here list is the name of an environment variable; without the flag it is the folder list
        // itself.
        if (!hsys_detail::getenv_string(list, folders)) return HFS_ERR_NOT_FOUND;
    } else if (list != nullptr) {
        folders = list;
    }
    std::string_view rest(folders);
    std::string candidate;
    while (!rest.empty()) {
        const size_t semi = rest.find(';');
        std::string_view dir = rest.substr(0, semi);
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        while (!dir.empty() && (dir.front() == ' ' || dir.front() == '\t'))
            dir.remove_prefix(1);
        while (!dir.empty() && (dir.back() == ' ' || dir.back() == '\t'))
            dir.remove_suffix(1);
        // An empty entry is passed over and doesn't stand for the current directory.
        if (dir.empty()) continue;
        candidate.assign(dir);
        // "C:" gets a backslash as well, so it means the root of C: and not the current directory
        // there.
        if (candidate.back() != '\\' && candidate.back() != '/') candidate += '\\';
        candidate += file;
        if (candidate.size() >= HFS_MAXPATH) continue; // no drive path is that long
        const int rc = probe(env, candidate.c_str(), found);
        if (rc != HFS_ERR_NOT_FOUND) return rc == 0 ? copy_out(found, buf, cb) : rc;
    }
    return HFS_ERR_NOT_FOUND;
}
