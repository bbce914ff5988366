// A path searched every few seconds: the match is checked with one stat call, and searched
// afresh only when it is gone.
#include <sys/stat.h>

#include <cstring>
#include <new>

#include "fs_internal.h"

using namespace hfs_detail;

struct HfWatch {
    const HostEnv* env = nullptr;
    DrivePath path;
    bool swap = false;
    int swap_miss = 0;  // swap drive: the answer when the path cannot name SWAPPER.DAT
    std::string native; // the file found last, empty when none
    std::string name;   // its name
    SwapFigures figures;
};

HOST_API HfWatch* hfs_watch_open(const char* path) {
    auto* w = new (std::nothrow) HfWatch;
    if (w == nullptr) return nullptr;
    w->env = &hsys_detail::env();
    if (parse_path(*w->env, path, w->path) != 0) {
        delete w;
        return nullptr;
    }
    const unsigned drive = w->path.drive;
    if (drive != 0 && w->env->drives[drive - 1].kind == DriveKind::swap) {
        const auto& parts = w->path.parts;
        w->swap = true;
        w->swap_miss = parts.empty()                        ? HFS_ERR_NOT_FOUND
                       : parts.size() > 1                   ? HFS_ERR_PATH_NOT_FOUND
                       : !wild_match(parts[0], k_swap_file) ? HFS_ERR_NOT_FOUND
                                                            : 0;
    }
    w->native.reserve(512);
    w->name.reserve(256);
    return w;
}

HOST_API int hfs_watch_find(HfWatch* w, HfFindInfo* info) {
    if (w == nullptr || info == nullptr) return HFS_ERR_INVALID_PARAMETER;
    if (w->swap) {
        if (w->swap_miss != 0) return w->swap_miss;
        const Drive& d = w->env->drives[w->path.drive - 1];
        if (const int rc = read_swap(d.meminfo.c_str(), w->figures); rc != 0) return rc;
        info->size = w->figures.used_bytes();
        std::memcpy(info->name, k_swap_file.data(), k_swap_file.size());
        info->name[k_swap_file.size()] = '\0';
        return 0;
    }
    struct stat st {};
    if (!w->native.empty() && ::stat(w->native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        info->size = uint64_t(st.st_size);
        std::memcpy(info->name, w->name.c_str(), w->name.size() + 1);
        return 0;
    }
    const int rc = find_first(*w->env, w->path, info, &w->native);
    if (rc != 0) {
        w->native.clear();
        return rc;
    }
    w->name.assign(info->name);
    return 0;
}

HOST_API void hfs_watch_close(HfWatch* w) {
    delete w;
}
