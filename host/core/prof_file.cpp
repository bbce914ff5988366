// Profile files on disk: reading one whole, replacing one atomically, the folder lock.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "prof_internal.h"
#include "sys_internal.h"
#include "thread_internal.h"

namespace hprof_detail {

namespace {

constexpr std::string_view k_temp_mark = ".new-";
constexpr size_t k_temp_random = 6;

std::string base_name(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string folder_of(const std::string& file) {
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// ".TALMO.INI.new-" : hidden, and tied to the one file it replaces.
std::string temp_prefix(const std::string& file) {
    std::string prefix = "."; // appended piece by piece: GCC 12 misreads "." + string at -O3
    prefix += base_name(file);
    prefix += k_temp_mark;
    return prefix;
}

// Creates a new file of a unique name in the folder, as mkstemp does but relative to the
// folder's descriptor, so that the whole save works on the folder it locked.
int create_temp(int dirfd, const std::string& prefix, std::string& name) {
    static constexpr char k_chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (size_t i = 0; i < k_temp_random; ++i)
            name += k_chars[random() % (sizeof k_chars - 1)];
        const int fd = ::openat(dirfd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(size_t(n));
    }
    return 0;
}

} // namespace

FileStamp stamp_of(const struct stat& st) {
    return FileStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

int code_of_errno(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR: return HPROF_ERR_NO_FOLDER;
    case EACCES:
    case EPERM:
    case EROFS: return HPROF_ERR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return HPROF_ERR_DISK_FULL;
    default: return HPROF_ERR_IO;
    }
}

Failure failure(std::string_view what, int err) {
    return Failure{code_of_errno(err), std::string(what) + ": " + std::strerror(err)};
}

FolderLock::FolderLock(const std::string& file, unsigned wait_ms) : folder_(folder_of(file)) {
    fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        err_ = errno;
        return;
    }
    // Another process may hold the lock for ever (a hung writer, or `flock` by hand): it is
    // waited for a while only, in short steps.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
            return;
        }
        if (errno == EINTR) continue;
        // Without flock on folders (some network file systems) saves stay atomic, only unordered
        // between processes; that is no reason to refuse them.
        if (errno != EWOULDBLOCK) return;
        if (std::chrono::steady_clock::now() >= until) {
            busy_ = true;
            return;
        }
        if (hthr_detail::ending()) {
            ending_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

Failure read_profile(int fd, const std::string& path, std::string& text, FileStamp& stamp) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return failure("cannot read " + path, errno);
    if (!S_ISREG(st.st_mode))
        return Failure{HPROF_ERR_IO, "cannot read " + path + ": it is " + hsys_detail::file_kind(st.st_mode) +
                                         ", not a regular file"};
    const auto too_large = [&](uint64_t size) {
        return Failure{HPROF_ERR_TOO_LARGE, path + " is too large for a profile (" + std::to_string(size) +
                                                " bytes, at most " + std::to_string(HPROF_MAX_FILE) + ")"};
    };
    if (uint64_t(st.st_size) > HPROF_MAX_FILE) return too_large(uint64_t(st.st_size));
    text.clear();
    text.reserve(size_t(st.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure("cannot read " + path, errno);
        }
        if (n == 0) break;
        text.append(buf, size_t(n));
        if (text.size() > HPROF_MAX_FILE) return too_large(text.size());
    }
    stamp = stamp_of(st);
    return {};
}

Failure replace_file(const FolderLock& folder, const std::string& file, const std::string& label,
                     std::string_view text, mode_t mode, FileStamp& stamp, bool& replaced) {
    replaced = false;
    const std::string what = "cannot save " + label;
    if (folder.fd() < 0) return failure(what + ": folder " + folder.folder(), folder.error());
    const int dirfd = folder.fd();
    std::string temp;
    const int fd = create_temp(dirfd, temp_prefix(file), temp);
    if (fd < 0) return failure(what, errno);

    int err = 0;
    struct stat st;
    if (::fchmod(fd, mode) != 0 || (err = write_all(fd, text)) != 0 || ::fsync(fd) != 0 ||
        ::fstat(fd, &st) != 0)
        err = err != 0 ? err : errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::renameat(dirfd, temp.c_str(), dirfd, base_name(file).c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlinkat(dirfd, temp.c_str(), 0);
        return failure(what, err);
    }
    replaced = true;
    stamp = stamp_of(st);
    // Until the folder is on disk too, a crash could bring back the old file.
    if (::fsync(dirfd) != 0) return failure(what + ": folder " + folder.folder(), errno);
    return {};
}

void remove_stale_temporaries(const FolderLock& folder, const std::string& file) {
    if (!folder.locked()) return; // a writer of another process may be in the middle of a save
    const int fd = ::dup(folder.fd());
    if (fd < 0) return;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    const std::string prefix = temp_prefix(file);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + k_temp_random || !name.starts_with(prefix)) continue;
        if (::unlinkat(folder.fd(), entry->d_name, 0) != 0)
            hsys_detail::warn(folder.folder() + "/" + std::string(name), 0,
                              std::string("cannot remove the temporary file of an interrupted save: ") +
                                  std::strerror(errno));
    }
    ::closedir(dir);
}

} // namespace hprof_detail
