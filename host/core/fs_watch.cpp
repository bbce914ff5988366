// A path searched every few seconds: the match is checked with one stat call, and searched
// afresh only when it is gone. On the swap drive one reading of its file gives both the size
// and the allocation figures.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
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
    std::unique_ptr<SwapSource> source;
    SwapFigures figures;
    bool figures_fresh = false; // the last find read them
    bool state_read = false;    // a reading succeeded once
    char why[512] = "";         // the reason of the last failure
};

namespace {

void clear_why(HfWatch* w) {
    w->why[0] = '\0';
}

int read_figures(HfWatch* w) {
    const int rc = w->source->read(w->figures, w->why, sizeof w->why);
    w->figures_fresh = rc == 0;
    if (rc == 0) clear_why(w), w->state_read = true;
    return rc;
}

const char* folder_why(int rc) {
    switch (rc) {
    case HFS_ERR_PATH_NOT_FOUND: return "its folder does not exist";
    case HFS_ERR_ACCESS_DENIED: return "its folder cannot be read: permission denied";
    default: return "";
    }
}

} // namespace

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
        w->source = std::make_unique<SwapSource>(w->env->drives[drive - 1].meminfo);
    }
    w->native.reserve(512);
    w->name.reserve(256);
    return w;
}

HOST_API int hfs_watch_find(HfWatch* w, HfFindInfo* info) {
    if (w == nullptr || info == nullptr) return HFS_ERR_INVALID_PARAMETER;
    if (w->swap) {
        w->figures_fresh = false;
        if (w->swap_miss != 0) {
            std::snprintf(w->why, sizeof w->why, "the swap drive holds only %s", k_swap_file.data());
            return w->swap_miss;
        }
        if (const int rc = read_figures(w); rc != 0) return rc;
        info->size = w->figures.used_bytes();
        std::memcpy(info->name, k_swap_file.data(), k_swap_file.size());
        info->name[k_swap_file.size()] = '\0';
        return 0;
    }
    clear_why(w);
    struct stat st {};
    if (!w->native.empty() && ::stat(w->native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        info->size = uint64_t(st.st_size);
        std::memcpy(info->name, w->name.c_str(), w->name.size() + 1);
        return 0;
    }
    const int rc = find_first(*w->env, w->path, info, &w->native);
    if (rc != 0) {
        w->native.clear();
        std::snprintf(w->why, sizeof w->why, "%s", folder_why(rc));
        return rc;
    }
    w->name.assign(info->name);
    return 0;
}

HOST_API int hfs_watch_alloc(HfWatch* w, HfAllocInfo* info) {
    if (w == nullptr || info == nullptr) return HFS_ERR_INVALID_PARAMETER;
    if (w->swap) {
        if (!w->figures_fresh) {
            if (const int rc = read_figures(w); rc != 0) return rc;
        }
        swap_alloc(w->figures, info);
        return 0;
    }
    const int rc = query_alloc(*w->env, w->path.drive, info);
    if (rc != 0) std::snprintf(w->why, sizeof w->why, "the drive's free space cannot be queried");
    return rc;
}

HOST_API int hfs_watch_error(const HfWatch* w, char* buf, size_t cb) {
    if (w == nullptr || buf == nullptr || cb == 0) return HFS_ERR_INVALID_PARAMETER;
    std::snprintf(buf, cb, "%s", w->why); // a message cut short still says most
    return 0;
}

HOST_API int hfs_watch_swap(const HfWatch* w, HsSwapState* state) {
    if (w == nullptr || state == nullptr || !w->swap) return HFS_ERR_INVALID_PARAMETER;
    if (!w->state_read) return HFS_ERR_NOT_FOUND;
    std::memcpy(state, &w->source->state(), sizeof *state);
    return 0;
}

HOST_API void hfs_watch_close(HfWatch* w) {
    delete w;
}
