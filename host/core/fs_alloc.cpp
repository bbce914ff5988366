// Drive queries: allocation figures of a drive, the current drive and the map of drives.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "fs_internal.h"

using namespace hfs_detail;

namespace hfs_detail {

// Drives count from 1 for A: to 26 for Z:, so C: is 3 and reads env.drives[2]. Zero is refused
// here because hfs_query_alloc has already replaced it with the current drive; if there is none,
// the zero ends in this same error.
int query_alloc(const HostEnv& env, unsigned drive, HfAllocInfo* info) {
    if (drive == 0 || drive > 26) return HFS_ERR_INVALID_DRIVE;
    const Drive& d = env.drives[drive - 1];
    switch (d.kind) {
    case DriveKind::swap: {
        SwapFigures f;
        if (const int rc = read_swap(d.meminfo, f); rc != 0) return rc;
        swap_alloc(f, info);
        return 0;
    }
    case DriveKind::folder: {
        struct statvfs sv {};
        if (::statvfs(d.root.c_str(), &sv) != 0) return HFS_ERR_INVALID_DRIVE;
        // statvfs counts f_blocks and f_bavail in units of f_frsize; f_bsize stands in only where
        // that is zero.
        const uint64_t frsize = sv.f_frsize != 0 ? sv.f_frsize : sv.f_bsize;
        return alloc_from_statvfs(frsize, sv.f_blocks, sv.f_bavail, info);
    }
    case DriveKind::none: break;
    }
    return HFS_ERR_INVALID_DRIVE;
}

} // namespace hfs_detail

HOST_API int hfs_query_alloc(unsigned drive, HfAllocInfo* info) {
    if (info == nullptr) return HFS_ERR_INVALID_PARAMETER;
    const HostEnv& env = hsys_detail::env();
    return query_alloc(env, drive == 0 ? current_drive(env) : drive, info);
}

HOST_API int hfs_query_current_disk(unsigned* drive, uint32_t* map) {
    const HostEnv& env = hsys_detail::env();
    if (map != nullptr) {
        uint32_t bits = 0;
        for (unsigned n = 1; n <= 26; ++n) {
            const Drive& d = env.drives[n - 1];
            struct stat st {};
            // A swap drive counts as present without its meminfo being read, so its bit can be set
            // while query_alloc fails.
            const bool present =
                d.kind == DriveKind::swap ||
                (d.kind == DriveKind::folder && ::stat(d.root.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
            if (present) bits |= uint32_t(1) << (n - 1);
        }
        *map = bits;
    }
    // The map is already stored by now, so the caller gets it even when no current drive makes the
    // call fail.
    const unsigned current = current_drive(env);
    if (drive != nullptr) *drive = current;
    return current != 0 ? 0 : HFS_ERR_INVALID_DRIVE;
}
