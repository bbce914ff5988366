// Drive paths to Linux paths and back, and opening drive paths through the C stdio.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fs_internal.h"

using namespace hfs_detail;

namespace hfs_detail {

// Turns drive paths into Linux paths and opens them as stdio streams. Both entry points parse the
// path into a DrivePath, turn away the swap drive, which has no Linux folder, and let
// resolve_parts find the names on disk. One then copies that path to the caller's buffer, while
// the other hands it to open_regular_stream. Host error codes become errno values only on the
// stdio side, and a code without a case of its own ends as EIO.
int errno_of(int err) {
    switch (err) {
    case 0: return 0;
    case HFS_ERR_NOT_FOUND:
    case HFS_ERR_PATH_NOT_FOUND: return ENOENT;
    case HFS_ERR_ACCESS_DENIED: return EACCES;
    case HFS_ERR_INVALID_DRIVE: return ENODEV;
    case HFS_ERR_PATH_TOO_LONG: return ENAMETOOLONG;
    case HFS_ERR_INVALID_PARAMETER: return EINVAL;
    default: return EIO;
    }
}

FILE* open_regular_stream(const char* native, const char* mode) {
    int flags = 0;
    switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    // O_TRUNC is left out on purpose: the file is emptied by ftruncate further down, once fstat
    // has shown it to be a regular file.
    case 'w': flags = O_WRONLY | O_CREAT; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    for (const char* m = mode + 1; *m != '\0'; ++m) {
        // Only the access bits are replaced, so "a+" keeps O_CREAT and O_APPEND. Letters such as
        // 'b' change nothing here.
        if (*m == '+') flags = (flags & ~O_ACCMODE) | O_RDWR;
        if (*m == 'x') flags |= O_EXCL;
    }
    // O_NONBLOCK: opening a FIFO never waits for its other end; what is not a regular file
    // is then refused before anything is read, written or truncated.
    const int fd = ::open(native, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        err = errno;
    else if (mode[0] == 'w' && ::ftruncate(fd, 0) != 0)
        err = errno;
    FILE* f = err == 0 ? ::fdopen(fd, mode) : nullptr;
    if (f == nullptr) {
        // errno is saved before close, which may overwrite it.
        if (err == 0) err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

} // namespace hfs_detail

HOST_API int hfs_resolve(const char* path, char* native, size_t cb) {
    if (native == nullptr && cb != 0) return HFS_ERR_INVALID_PARAMETER;
    // Emptied before parsing, so a failure leaves "" in the buffer. A path that doesn't exist is
    // still resolved and is no error.
    if (cb != 0) native[0] = '\0';
    const HostEnv& env = hsys_detail::env();
    DrivePath dp;
    if (const int rc = parse_path(env, path, dp); rc != 0) return rc;
    if (dp.drive != 0 && env.drives[dp.drive - 1].kind == DriveKind::swap) return HFS_ERR_VIRTUAL_DRIVE;
    return copy_out(resolve_parts(root_of(env, dp.drive), dp.parts, dp.parts.size()), native, cb);
}

HOST_API FILE* hfs_fopen(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr || *mode == '\0') {
        errno = EINVAL;
        return nullptr;
    }
    const HostEnv& env = hsys_detail::env();
    DrivePath dp;
    if (const int rc = parse_path(env, path, dp); rc != 0) {
        errno = errno_of(rc);
        return nullptr;
    }
    if (dp.drive != 0 && env.drives[dp.drive - 1].kind == DriveKind::swap) {
        // Nothing can be made or changed on the swap drive, and SWAPPER.DAT has no content.
        const bool writes = std::strpbrk(mode, "wa+") != nullptr;
        const bool swapper = dp.parts.size() == 1 && iequals(dp.parts[0], k_swap_file);
        errno = (writes || swapper) ? EACCES : ENOENT;
        return nullptr;
    }
    const std::string native = resolve_parts(root_of(env, dp.drive), dp.parts, dp.parts.size());
    return open_regular_stream(native.c_str(), mode);
}
