// The floors' one reading a cycle, the work talmo's swap drive does: a file in the format of
// /proc/meminfo read whole with one open, read and close, its SwapTotal and SwapFree lines turned
// into the swap in use and the swap still free, in bytes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace floor_reading {

// The kB value of `key` in the text, or -1 when the text has no such line.
inline int64_t Kilobytes(const char* text, const char* key) {
    const size_t cch = std::strlen(key);
    for (const char* line = text; line && *line;
         line = std::strchr(line, '\n'), line = line ? line + 1 : nullptr)
        if (std::strncmp(line, key, cch) == 0) return std::strtoll(line + cch, nullptr, 10);
    return -1;
}

// False when the file cannot be read or lacks a figure.
inline bool ReadSwap(const char* file, uint64_t* used, uint64_t* free) {
    char text[8192];
    const int fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return false;
    text[n] = '\0';
    const int64_t total = Kilobytes(text, "SwapTotal:"), left = Kilobytes(text, "SwapFree:");
    if (total < 0 || left < 0 || left > total) return false;
    *used = static_cast<uint64_t>(total - left) * 1024;
    *free = static_cast<uint64_t>(left) * 1024;
    return true;
}

// The two lines of the display: "used / free" figures as plain numbers.
inline void Lines(uint64_t used, uint64_t free, char* line1, char* line2, size_t cb) {
    std::snprintf(line1, cb, "%" PRIu64, used);
    std::snprintf(line2, cb, "%" PRIu64, free);
}

} // namespace floor_reading
