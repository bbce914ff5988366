// Small I/O helpers of the system services: warnings and reading whole small files.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "sys_internal.h"

namespace hsys_detail {

void warn(const std::string& file, unsigned line, const std::string& message) {
    if (line != 0)
        report("%s:%u: %s", file.c_str(), line, message.c_str());
    else
        report("%s: %s", file.c_str(), message.c_str());
}

int read_file(const std::string& path, std::string& out) {
    constexpr size_t k_limit = size_t(1) << 20; // the files read here are a few lines long
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buf[4096];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
        if (out.size() > k_limit) {
            err = EFBIG;
            break;
        }
    }
    ::close(fd);
    return err;
}

} // namespace hsys_detail
