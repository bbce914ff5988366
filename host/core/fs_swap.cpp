// The swap drive's figures from a meminfo-format file, and allocation figures of drives.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fs_internal.h"

namespace hfs_detail {

namespace {

constexpr uint64_t k_max_kb = UINT64_MAX / 1024; // larger values would overflow as bytes

// "Key:   1234 kB" -> true with the value when the line starts with key.
bool parse_value(std::string_view line, std::string_view key, uint64_t& value) {
    if (line.substr(0, key.size()) != key) return false;
    size_t i = key.size();
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    const size_t digits = i;
    uint64_t v = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        v = v * 10 + uint64_t(line[i] - '0');
        if (v > k_max_kb) return false;
    }
    if (i == digits) return false;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
        ++i;
    std::string_view unit = line.substr(i);
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t' || unit.back() == '\r'))
        unit.remove_suffix(1);
    if (!unit.empty() && unit != "kB") return false;
    value = v;
    return true;
}

struct Scan {
    SwapFigures& out;
    bool have_total = false;
    bool have_free = false;
    void line(std::string_view l) {
        if (!have_total) have_total = parse_value(l, "SwapTotal:", out.total_kb);
        if (!have_free) have_free = parse_value(l, "SwapFree:", out.free_kb);
    }
    bool done() const { return have_total && have_free; }
};

} // namespace

int read_swap(const char* meminfo, SwapFigures& out) {
    const int fd = ::open(meminfo, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return HFS_ERR_READ_FAULT;
    Scan scan{out};
    char buf[4096];
    size_t have = 0;
    bool skipping = false; // inside a line longer than the buffer: none of ours
    for (;;) {
        const ssize_t n = ::read(fd, buf + have, sizeof buf - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0 && have > 0 && !skipping) scan.line(std::string_view(buf, have));
            break;
        }
        have += size_t(n);
        size_t start = 0;
        for (size_t i = 0; i < have; ++i) {
            if (buf[i] != '\n') continue;
            if (!skipping) scan.line(std::string_view(buf + start, i - start));
            skipping = false;
            start = i + 1;
        }
        if (scan.done()) break;
        if (start == 0 && have == sizeof buf) {
            skipping = true;
            have = 0;
        } else {
            std::memmove(buf, buf + start, have - start);
            have -= start;
        }
    }
    ::close(fd);
    return scan.done() ? 0 : HFS_ERR_READ_FAULT;
}

void swap_alloc(const SwapFigures& f, HfAllocInfo* info) {
    // 512-byte sectors, 8 to a unit: the units are 4 KiB, the pages of the swap space.
    info->bytes_per_sector = 512;
    info->sectors_per_unit = 8;
    info->total_units = f.total_kb * 1024 / 4096;
    info->avail_units = f.free_kb * 1024 / 4096;
}

int alloc_from_statvfs(uint64_t frsize, uint64_t blocks, uint64_t bavail, HfAllocInfo* info) {
    if (frsize == 0) return HFS_ERR_IO;
    if (frsize % 512 == 0 && frsize / 512 <= UINT32_MAX) {
        info->bytes_per_sector = 512;
        info->sectors_per_unit = uint32_t(frsize / 512);
    } else if (frsize <= UINT16_MAX) {
        info->bytes_per_sector = uint16_t(frsize);
        info->sectors_per_unit = 1;
    } else if (frsize <= UINT32_MAX) {
        info->bytes_per_sector = 1;
        info->sectors_per_unit = uint32_t(frsize);
    } else {
        return HFS_ERR_IO;
    }
    info->total_units = blocks;
    info->avail_units = bavail;
    return 0;
}

} // namespace hfs_detail
