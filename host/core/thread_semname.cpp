// System-wide names of event semaphores: an exclusive flock on one file per name in a
// per-user folder. The kernel drops the lock with the process, so a crash frees the name.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/hthread.h"
#include "sys_internal.h"
#include "thread_internal.h"

namespace hthr_detail {

namespace {

std::string folder_path() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    const std::string program = hsys_detail::program_name();
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + program;
    return "/tmp/" + program + "-" + std::to_string(::getuid());
}

// Opens the folder of names, made 0700 if missing; refuses a symlink, a folder of another
// user, or one that others may write into.
int open_folder(std::string& dir, int* dfd) {
    dir = folder_path();
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        hsys_detail::warn(dir, 0,
                          std::string("cannot make the folder of semaphore names: ") + std::strerror(errno));
        return HSEM_ERR_NAME_FOLDER;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    std::string why;
    if (fd < 0) {
        why = errno == ELOOP || errno == ENOTDIR ? "is a symbolic link or no folder"
                                                 : std::string("cannot be opened: ") + std::strerror(errno);
    } else if (::fstat(fd, &st) != 0) {
        why = std::string("cannot be examined: ") + std::strerror(errno);
    } else if (st.st_uid != ::getuid()) {
        why = "belongs to user " + std::to_string(st.st_uid) + ", not to this user (" +
              std::to_string(::getuid()) + ")";
    } else if ((st.st_mode & 022) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        why = std::string("can be written by others (mode ") + mode + ")";
    }
    if (!why.empty()) {
        hsys_detail::warn(dir, 0, "the folder of semaphore names " + why + "; it is not used");
        if (fd >= 0) ::close(fd);
        return HSEM_ERR_NAME_FOLDER;
    }
    *dfd = fd;
    return 0;
}

} // namespace

std::string lock_file_name(std::string_view name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "ev-";
    for (const char ch : name) {
        unsigned char c = (unsigned char)ch;
        if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-') {
            out += char(c);
        } else {
            out += '_';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + ".lock";
}

int name_acquire(std::string_view name, int* fd, std::string* path) {
    std::string dir;
    int dfd = -1;
    if (const int rc = open_folder(dir, &dfd); rc != 0) return rc;
    const std::string file = lock_file_name(name);
    int rc = HSEM_ERR_SYSTEM;
    // A holder that closes unlinks the file; whoever locked that old file tries again.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int f = ::openat(dfd, file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (f < 0) {
            hsys_detail::warn(dir + "/" + file, 0,
                              std::string("cannot open the semaphore name: ") + std::strerror(errno));
            break;
        }
        if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
            rc = errno == EWOULDBLOCK ? HSEM_ERR_DUPLICATE_NAME : HSEM_ERR_SYSTEM;
            ::close(f);
            break;
        }
        struct stat held {
        }, now{};
        if (::fstat(f, &held) == 0 && ::fstatat(dfd, file.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
            *fd = f;
            *path = dir + "/" + file;
            rc = 0;
            break;
        }
        ::close(f);
    }
    ::close(dfd);
    return rc;
}

void name_release(int fd, const std::string& path) {
    if (fd < 0) return;
    ::unlink(path.c_str()); // still locked here, so nobody else holds this file
    ::close(fd);
}

} // namespace hthr_detail
