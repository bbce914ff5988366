// Test hooks of the drive-letter files: one search, and a Linux path back to its drive path.
#include "fs_internal.h"
#include "htesting.h"

int hfs_find_first(const char* path, HfFindInfo* info) {
    if (info == nullptr) return HFS_ERR_INVALID_PARAMETER;
    const hsys_detail::HostEnv& env = hsys_detail::env();
    hfs_detail::DrivePath dp;
    if (const int rc = hfs_detail::parse_path(env, path, dp); rc != 0) return rc;
    return hfs_detail::find_first(env, dp, info, nullptr);
}

int hfs_to_drive_path(const char* native, char* buf, size_t cb) {
    if ((buf == nullptr && cb != 0) || native == nullptr) return HFS_ERR_INVALID_PARAMETER;
    if (cb != 0) buf[0] = '\0';
    std::string out;
    if (const int rc = hfs_detail::native_to_drive(hsys_detail::env(), native, out); rc != 0) return rc;
    return hfs_detail::copy_out(out, buf, cb);
}
