// Small I/O helpers of the system services: warnings, opens that never block, small files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "sys_internal.h"

namespace hsys_detail {

// Writes warnings through report() and reads small regular files whole. read_file opens through
// open_regular, which closes again whatever is not a regular file, and takes the reason for a
// refusal from Opened::why. warn_once keeps one set of messages for the whole process, shared by
// its threads under a mutex, and passes only new ones on to warn.
void warn(const std::string& file, unsigned line, const std::string& message) {
    if (line != 0)
        report("%s:%u: %s", file.c_str(), line, message.c_str());
    else
        report("%s: %s", file.c_str(), message.c_str());
}

void warn_once(const std::string& file, const std::string& message) {
    static std::mutex mutex;
    static auto* told = new std::set<std::string>(); // a few lines a process: never freed
    std::string id = file;
    // The NUL keeps the pairs apart: without it "a" with "bc" and "ab" with "c" would be one
    // entry.
    id += '\0';
    id += message;
    {
        // Held for the set only, so no thread waits here while another writes its message.
        const std::lock_guard lock(mutex);
        if (!told->insert(std::move(id)).second) return;
    }
    warn(file, 0, message);
}

std::string shown(std::string_view text, size_t max) {
    std::string out;
    size_t end = text.size();
    if (end > max) {
        end = max;
        // text[end] is the first byte left out; if it is a continuation byte (10xxxxxx), the cut
        // splits a character. With max 60 and a two-byte character at bytes 59 and 60, end steps
        // back to 59.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end; // not inside a UTF-8 character
    }
    out.reserve(end + 3);
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : char(c); // no terminal control from a file
    }
    if (end < text.size()) out += "...";
    return out;
}

const char* file_kind(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFIFO: return "a FIFO";
    case S_IFCHR:
    case S_IFBLK: return "a device";
    case S_IFDIR: return "a folder";
    case S_IFSOCK: return "a socket";
    case S_IFREG: return "a regular file";
    default: return "not a file";
    }
}

std::string Opened::why() const {
    // kind goes first because err is still 0 when the open worked but found something else.
    if (kind != nullptr) return std::string("it is ") + kind + ", not a regular file";
    return std::strerror(err);
}

Opened open_regular(const char* path) {
    Opened o;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        o.err = errno;
        return o;
    }
    struct stat st {};
    // Asks about the descriptor, not the path, so the answer holds for the very file opened even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        o.err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        o.kind = file_kind(st.st_mode);
    } else {
        o.fd = fd;
        o.dev = st.st_dev;
        o.ino = st.st_ino;
        return o;
    }
    ::close(fd);
    return o;
}

bool read_file(const std::string& path, std::string& out, std::string& why, bool& missing, size_t limit) {
    out.clear();
    why.clear();
    const Opened o = open_regular(path.c_str());
    missing = o.missing();
    if (o.fd < 0) {
        why = o.why();
        return false;
    }
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(o.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
        // Checked after the append: a file of exactly limit bytes passes, and on failure out keeps
        // the part read so far.
        if (out.size() > limit) {
            why = "is larger than " + std::to_string(limit >> 10) + " KiB";
            break;
        }
    }
    ::close(o.fd);
    // why doubles as the failure flag: it was cleared at the start, and both error exits of the
    // loop fill it.
    return why.empty();
}

} // namespace hsys_detail
