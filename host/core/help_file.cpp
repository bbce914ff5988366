// Reading a help library from disk: a regular file of bounded size, never waiting on a FIFO.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "help_library.h"

namespace hhelp_detail {
namespace {

// Loads a help library in two stages: the bytes are read under a size limit, then handed to parse
// as one string. Refusals end in one message that names the path, whether the cause is the system,
// the size or the format. The bounded reader lets the text pass the limit by at most one buffer
// before it gives up with EFBIG, which load turns into its size message.
bool read_bounded(int fd, std::string& out, size_t limit) {
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > limit) {
            errno = EFBIG;
            return false;
        }
    }
}

} // namespace

bool load(const std::string& path, Library* out, std::string* why) {
    auto failed = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return failed("cannot read the help library " + path + ": " + std::strerror(errno));
    struct stat st {};
    std::string text;
    std::string problem;
    const std::string too_large = "larger than " + std::to_string(k_max_library_bytes >> 20) + " MiB";
    // The checks ask the open descriptor, not the path, so they describe the very file that is
    // read. A file can still grow after this, hence the second limit while reading.
    if (::fstat(fd, &st) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        problem = "not a regular file";
    else if (static_cast<uintmax_t>(st.st_size) > k_max_library_bytes)
        problem = too_large;
    else if (!read_bounded(fd, text, k_max_library_bytes))
        problem = errno == EFBIG ? too_large : std::string(std::strerror(errno));
    ::close(fd);
    if (!problem.empty()) return failed("cannot read the help library " + path + ": " + problem);

    ParseError error;
    if (!parse(text, out, &error)) {
        std::string where = error.line ? "line " + std::to_string(error.line) + ": " : "";
        return failed("the help library " + path + " is damaged: " + where + error.message);
    }
    return true;
}

} // namespace hhelp_detail
