// Text files read line by line through a fixed buffer: nothing grows with the file.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace hsys_detail {

// Where the bytes come from: a descriptor read at an offset (pread), or memory in tests.
struct ByteSource {
    virtual ~ByteSource() = default;
    // Up to cb bytes from offset; 0 at the end, -1 with errno on failure.
    virtual ssize_t read_at(char* buf, size_t cb, uint64_t offset) = 0;
};

struct FdSource final : ByteSource {
    int fd;
    explicit FdSource(int d) : fd(d) {}
    ssize_t read_at(char* buf, size_t cb, uint64_t offset) override {
        return ::pread(fd, buf, cb, off_t(offset));
    }
};

struct TextSource final : ByteSource {
    std::string_view text;
    explicit TextSource(std::string_view t) : text(t) {}
    ssize_t read_at(char* buf, size_t cb, uint64_t offset) override {
        if (offset >= text.size()) return 0;
        const size_t n = std::min(cb, text.size() - size_t(offset));
        std::memcpy(buf, text.data() + offset, n);
        return ssize_t(n);
    }
};

// Splits the source into lines ended by LF (the last one may lack it) and hands each to
// fn(std::string_view line, unsigned number, bool whole) without its LF; fn answers false to
// stop. A line longer than the buffer is handed once, cut to the buffer's size, with whole
// false. Answers 0 at the end or when fn stopped, EFBIG when the source holds more than limit
// bytes (the lines within them were handed), or the errno of a failed read.
template <typename Fn> int split_lines(ByteSource& src, char* buf, size_t cb, uint64_t limit, Fn&& fn) {
    size_t have = 0;     // bytes of the current line in buf
    uint64_t offset = 0; // bytes read so far
    unsigned number = 0;
    bool cut = false; // inside a line already handed cut
    for (;;) {
        const ssize_t n = src.read_at(buf + have, cb - have, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) {
            if (have > 0 && !cut) fn(std::string_view(buf, have), ++number, true);
            return 0;
        }
        offset += uint64_t(n);
        const size_t end = have + size_t(n);
        size_t start = 0;
        for (size_t i = have; i < end; ++i) {
            const void* nl = std::memchr(buf + i, '\n', end - i);
            if (nl == nullptr) break;
            i = size_t(static_cast<const char*>(nl) - buf);
            if (!cut && !fn(std::string_view(buf + start, i - start), ++number, true)) return 0;
            cut = false;
            start = i + 1;
        }
        have = end - start;
        if (start > 0) {
            std::memmove(buf, buf + start, have);
        } else if (have == cb) {
            if (!cut && !fn(std::string_view(buf, cb), ++number, false)) return 0;
            cut = true;
            have = 0;
        }
        if (offset > limit) return EFBIG;
    }
}

} // namespace hsys_detail
