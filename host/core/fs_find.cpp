// File search: the first ordinary file matching a path, on folder drives and the swap drive.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "fs_internal.h"

namespace hfs_detail {

namespace {

// Finds the first file that matches a drive path whose last component may hold wildcards.
// find_first sends the swap drive to find_swap, which knows one file and takes its size from the
// swap figures, and other paths to find_in_folder, which reads the Linux folder. Both report
// through fill. Names that start with a dot are never reported, and symbolic links count as what
// they point to.
bool ordinary(const struct stat& st, std::string_view name) {
    return S_ISREG(st.st_mode) && name[0] != '.';
}

void fill(HfFindInfo* info, uint64_t size, std::string_view name) {
    info->size = size;
    // A name too long for info->name is cut so that the NUL still fits.
    const size_t n = name.size() < sizeof info->name ? name.size() : sizeof info->name - 1;
    std::memcpy(info->name, name.data(), n);
    info->name[n] = '\0';
}

// Needs at least one part, which find_first makes sure of.
int find_swap(const Drive& d, const DrivePath& path, HfFindInfo* info) {
    if (path.parts.size() > 1) return HFS_ERR_PATH_NOT_FOUND;
    if (!wild_match(path.parts[0], k_swap_file)) return HFS_ERR_NOT_FOUND;
    SwapFigures f;
    if (const int rc = read_swap(d.meminfo, f); rc != 0) return rc;
    fill(info, f.used_bytes(), k_swap_file);
    return 0;
}

} // namespace

int find_in_folder(const std::string& dir, std::string_view pattern, HfFindInfo* info, std::string* native) {
    struct stat st {};
    const bool wild = has_wildcards(pattern);
    if (!wild && !pattern.empty() && pattern[0] != '.') {
        // The exact name needs no scan of the folder.
        std::string path = dir;
        append_native(path, pattern);
        // When this fails, the scan below can still find the name in another case.
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            fill(info, uint64_t(st.st_size), pattern);
            if (native != nullptr) *native = std::move(path);
            return 0;
        }
    }
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return errno == EACCES ? HFS_ERR_ACCESS_DENIED : HFS_ERR_PATH_NOT_FOUND;
    std::string best;
    uint64_t best_size = 0;
    bool found = false;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        // Keeps the smallest name in byte order, whatever order readdir gives. With "b.txt" as
        // best, "c.txt" is dropped before any stat call and "a.txt" is looked at.
        if (name[0] == '.' || (found && std::strcmp(e->d_name, best.c_str()) >= 0)) continue;
        if (!(wild ? wild_match(pattern, name) : iequals(pattern, name))) continue;
        // A link may lead to a regular file, and some file systems report DT_UNKNOWN, so fstatat
        // decides for both.
        if (e->d_type != DT_REG && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
        if (::fstatat(::dirfd(d), e->d_name, &st, 0) != 0 || !ordinary(st, name)) continue;
        best.assign(name);
        best_size = uint64_t(st.st_size);
        found = true;
    }
    ::closedir(d);
    if (!found) return HFS_ERR_NOT_FOUND;
    fill(info, best_size, best);
    if (native != nullptr) {
        *native = dir;
        append_native(*native, best);
    }
    return 0;
}

int find_first(const HostEnv& env, const DrivePath& path, HfFindInfo* info, std::string* native) {
    if (path.parts.empty()) return HFS_ERR_NOT_FOUND; // a folder names no file
    const Drive* d = path.drive != 0 ? &env.drives[path.drive - 1] : nullptr;
    if (d != nullptr && d->kind == DriveKind::swap) {
        if (native != nullptr) native->clear();
        return find_swap(*d, path, info);
    }
    // The last part is the pattern and isn't resolved: for "C:\docs\*.txt" only "docs" is.
    const size_t folders = path.parts.size() - 1;
    const std::string dir = resolve_parts(root_of(env, path.drive), path.parts, folders);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return HFS_ERR_PATH_NOT_FOUND;
    return find_in_folder(dir, path.parts.back(), info, native);
}

} // namespace hfs_detail
