// The swap drive's figures from its system tree or a meminfo-format file, and allocation
// figures of drives.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "fs_internal.h"
#include "swap_tree.h"
#include "sys_lines.h"

namespace hfs_detail {

namespace {

// Turns a swap source into total and free kilobytes, and those or statvfs values into the sector
// and unit counts of HfAllocInfo. read_swap for one reading and SwapSource::read for repeated ones
// choose by path: a folder or /proc/meminfo goes to the tree reader, which fills an HsSwapState,
// and any other path is opened and its lines are fed to a Scan. Both ways end in SwapFigures.
// SwapSource also keeps its descriptor and the last picture between calls. Failed readings answer
// HFS_ERR_READ_FAULT, with the reason put into why.
constexpr uint64_t k_max_kb = UINT64_MAX / 1024; // larger values would overflow as bytes
constexpr size_t k_line_buffer = 4096;           // /proc/meminfo's lines are short
constexpr uint64_t k_read_limit = 1 << 20;       // and the whole file is a few KiB

// Declared apart from the body to carry the format attribute, which makes the compiler check the
// arguments against the format string.
void say(char* why, size_t cb, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Without a buffer this does nothing, so callers pass why and cb on unchecked; a text too long for
// cb is cut and still ends in a NUL.
void say(char* why, size_t cb, const char* format, ...) {
    if (why == nullptr || cb == 0) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(why, cb, format, args);
    va_end(args);
}

enum class Value { other_key, ok, no_number, negative, too_large, bad_unit };

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// "Key:   1234 kB": the value when the line starts with key; unit gets what stands after the
// number when it is not kB.
Value parse_value(std::string_view line, std::string_view key, uint64_t& value, std::string_view& unit) {
    // The keys include their colon, so a longer name that merely starts the same does not match. A
    // line shorter than the key fails the comparison too.
    if (line.substr(0, key.size()) != key) return Value::other_key;
    size_t i = key.size();
    while (i < line.size() && blank(line[i]))
        ++i;
    if (i < line.size() && line[i] == '-') return Value::negative;
    const size_t digits = i;
    uint64_t v = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        v = v * 10 + uint64_t(line[i] - '0');
        // Tested after each digit, so v is below 2^54 before the next multiplication by ten and
        // cannot wrap, however many digits follow.
        if (v > k_max_kb) return Value::too_large;
    }
    if (i == digits) return Value::no_number;
    while (i < line.size() && blank(line[i]))
        ++i;
    unit = line.substr(i);
    while (!unit.empty() && blank(unit.back()))
        unit.remove_suffix(1);
    // A missing unit passes as kB: "SwapTotal: 2048" gives 2048. The value is stored only past
    // this point, so a damaged line leaves the caller's figure alone.
    if (!unit.empty() && unit != "kB") return Value::bad_unit;
    value = v;
    return Value::ok;
}

// The first damaged line of a field, to name it when the field stays missing.
struct Damage {
    // 0 while no damaged line has been noted.
    unsigned line = 0;
    Value what = Value::ok; // other_key: the line is too long to read
    // A copy, since the view from parse_value points into a line that is only lent for one call.
    char unit[24] = "";
};

// Takes the first sound SwapTotal and SwapFree lines.
struct Scan {
    explicit Scan(SwapFigures& o) : out(o) {}
    SwapFigures& out;
    bool have_total = false;
    bool have_free = false;
    Damage bad_total, bad_free;

    // The first sound line wins, even after a damaged one: "SwapTotal: -1 kB" followed by
    // "SwapTotal: 2048 kB" gives 2048, and the noted damage is never told. A number read from a
    // cut line may reach v, but have stays false, so it does not count as found.
    static void field(std::string_view l, unsigned number, bool whole, std::string_view key, uint64_t& v,
                      bool& have, Damage& bad) {
        if (have) return;
        std::string_view unit;
        const Value r = parse_value(l, key, v, unit);
        if (r == Value::other_key) return;
        if (r == Value::ok && whole) {
            have = true;
            return;
        }
        if (bad.line != 0) return;
        bad.line = number;
        // other_key is free to mean a cut line here, because lines with another key have already
        // returned above.
        bad.what = whole ? r : Value::other_key;
        std::snprintf(bad.unit, sizeof bad.unit, "%s", hsys_detail::shown(unit, 12).c_str());
    }
    // Answers true while either figure is still missing.
    bool line(std::string_view l, unsigned number, bool whole) {
        field(l, number, whole, "SwapTotal:", out.total_kb, have_total, bad_total);
        field(l, number, whole, "SwapFree:", out.free_kb, have_free, bad_free);
        return !done();
    }
    bool done() const { return have_total && have_free; }

    void describe(const char* file, char* why, size_t cb) const {
        const bool total = !have_total; // the field told about
        const char* name = total ? "SwapTotal" : "SwapFree";
        const Damage& bad = total ? bad_total : bad_free;
        // A noted damage is never ok, so ok can stand for a field that had no line at all.
        switch (bad.line == 0 ? Value::ok : bad.what) {
        case Value::ok:
            say(why, cb, "%s: no %s", file,
                !have_total && !have_free ? "SwapTotal and SwapFree lines"
                : total                   ? "SwapTotal line"
                                          : "SwapFree line");
            break;
        case Value::negative: say(why, cb, "%s:%u: %s is negative", file, bad.line, name); break;
        case Value::no_number:
            say(why, cb, "%s:%u: %s is not followed by a number", file, bad.line, name);
            break;
        case Value::too_large:
            say(why, cb, "%s:%u: %s is too large (2^64 bytes or more)", file, bad.line, name);
            break;
        case Value::bad_unit:
            say(why, cb, "%s:%u: %s is given in \"%s\", not in kB", file, bad.line, name, bad.unit);
            break;
        case Value::other_key:
            say(why, cb, "%s:%u: the %s line is longer than %zu bytes", file, bad.line, name,
                k_line_buffer - 1);
            break;
        }
    }
};

int fail_open(const std::string& path, const hsys_detail::Opened& o, char* why, size_t cb) {
    say(why, cb, "%s: %s", path.c_str(), o.why().c_str());
    return HFS_ERR_READ_FAULT;
}

// The figures in out are written only once compute_figures has succeeded.
int read_tree_figures(const std::string& root, HsSwapState& state, SwapFigures& out, char* why, size_t cb) {
    hswap_detail::TreeReading reading;
    hswap_detail::read_tree(root, reading);
    if (!hswap_detail::compute_figures(reading, state)) {
        say(why, cb, "%s: neither proc/swaps nor the swap lines of proc/meminfo can be read", root.c_str());
        return HFS_ERR_READ_FAULT;
    }
    out = figures_of(state);
    return 0;
}

// The picture of a drive read from a meminfo file alone: the two sums.
void state_of_sums(const SwapFigures& f, HsSwapState& state) {
    // Clears whatever an earlier tree reading left in the same state, since a meminfo file gives
    // the sums and nothing about single areas.
    std::memset(&state, 0, sizeof state);
    state.used_bytes = f.used_bytes();
    state.free_bytes = f.free_kb * 1024;
    state.no_swap = f.total_kb == 0;
}

} // namespace

int scan_swap(hsys_detail::ByteSource& src, const char* label, SwapFigures& out, char* why, size_t cb) {
    Scan scan(out);
    char buf[k_line_buffer];
    const int err = hsys_detail::split_lines(
        src, buf, sizeof buf, k_read_limit,
        [&](std::string_view l, unsigned n, bool whole) { return scan.line(l, n, whole); });
    // Asked before err: once both figures are found, the size limit or a read error no longer
    // matters. On failure out may hold one new figure.
    if (scan.done()) return 0;
    if (err == EFBIG)
        say(why, cb, "%s: no SwapTotal and SwapFree lines in its first %u KiB", label,
            unsigned(k_read_limit >> 10));
    else if (err != 0)
        say(why, cb, "%s: %s", label, std::strerror(err));
    else
        scan.describe(label, why, cb);
    return HFS_ERR_READ_FAULT;
}

// The total is summed from the rounded parts, so total minus free gives back the used kilobytes.
// With 1536 bytes used and 2560 free, free is 2 and total 3, not the 4 that the 4096 bytes would
// make.
SwapFigures figures_of(const HsSwapState& state) {
    SwapFigures f;
    f.free_kb = state.free_bytes / 1024;
    f.total_kb = state.used_bytes / 1024 + f.free_kb;
    return f;
}

bool swap_tree_root(const std::string& path, std::string& root) {
    struct stat st {};
    // Compared as text before any stat, because stat would show an ordinary file and not a tree.
    if (path == "/proc/meminfo") {
        root.assign(1, '/');
        return true;
    }
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    root = path;
    return true;
}

int read_swap(const std::string& meminfo, SwapFigures& out, char* why, size_t cb) {
    if (std::string root; swap_tree_root(meminfo, root)) {
        // Needed only while the figures are computed; a single reading does not hand the picture
        // on.
        auto state = std::make_unique<HsSwapState>();
        return read_tree_figures(root, *state, out, why, cb);
    }
    const hsys_detail::Opened o = hsys_detail::open_regular(meminfo.c_str());
    if (o.fd < 0) return fail_open(meminfo, o, why, cb);
    hsys_detail::FdSource src(o.fd);
    const int rc = scan_swap(src, meminfo.c_str(), out, why, cb);
    ::close(o.fd);
    return rc;
}

SwapSource::~SwapSource() {
    if (fd_ >= 0) ::close(fd_);
}

int SwapSource::read(SwapFigures& out, char* why, size_t cb) {
    // One look at the path a cycle tells both whether it names a system tree and whether the
    // file kept open is still the one it names.
    struct stat st {};
    const bool proc = path_ == "/proc/meminfo";
    const bool stated = !proc && ::stat(path_.c_str(), &st) == 0;
    if (proc || (stated && S_ISDIR(st.st_mode))) {
        // The path has become a folder since the last reading. Resetting fd_ makes a later return
        // to a file open it afresh.
        if (fd_ >= 0) ::close(fd_), fd_ = -1;
        return read_tree_figures(proc ? std::string(1, '/') : path_, *state_, out, why, cb);
    }
    const int rc = read_meminfo(stated ? &st : nullptr, out, why, cb);
    // Updated only on success, so a failed meminfo reading leaves the previous picture in state().
    if (rc == 0) state_of_sums(out, *state_);
    return rc;
}

// The kept descriptor is matched to the path by device and inode. A file rewritten in place keeps
// both and is read through the same descriptor.
int SwapSource::read_meminfo(const struct stat* st, SwapFigures& out, char* why, size_t cb) {
    // The file may have been replaced (a rename over it) or be gone: then the path is opened again.
    if (fd_ >= 0 && (st == nullptr || uint64_t(st->st_dev) != dev_ || uint64_t(st->st_ino) != ino_)) {
        ::close(fd_);
        // Must come before the new open, which may fail and return: a stale number left here would
        // be closed a second time later, perhaps when it belongs to another file.
        fd_ = -1;
    }
    if (fd_ < 0) {
        const hsys_detail::Opened o = hsys_detail::open_regular(path_.c_str());
        if (o.fd < 0) return fail_open(path_, o, why, cb);
        fd_ = o.fd;
        dev_ = o.dev;
        ino_ = o.ino;
    }
    hsys_detail::FdSource src(fd_);
    return scan_swap(src, path_.c_str(), out, why, cb);
}

void swap_alloc(const SwapFigures& f, HfAllocInfo* info) {
    // 512-byte sectors, 8 to a unit: the units are 4 KiB, the pages of the swap space.
    info->bytes_per_sector = 512;
    info->sectors_per_unit = 8;
    // Part units are dropped: 10 kB is 10240 bytes, which gives 2 units.
    info->total_units = f.total_kb * 1024 / 4096;
    info->avail_units = f.free_kb * 1024 / 4096;
}

// Each accepted split keeps bytes per sector times sectors per unit equal to frsize; a refused
// size leaves info untouched.
int alloc_from_statvfs(uint64_t frsize, uint64_t blocks, uint64_t bavail, HfAllocInfo* info) {
    // Zero would otherwise pass the next test as a multiple of 512 and give units of no sectors.
    if (frsize == 0) return HFS_ERR_IO;
    // The usual case: 4096 becomes 512 bytes by 8 sectors.
    if (frsize % 512 == 0 && frsize / 512 <= UINT32_MAX) {
        info->bytes_per_sector = 512;
        info->sectors_per_unit = uint32_t(frsize / 512);
    } else if (frsize <= UINT16_MAX) {
        // A size such as 1000 is no multiple of 512 but fits 16 bits, so the unit is one sector of
        // 1000 bytes.
        info->bytes_per_sector = uint16_t(frsize);
        info->sectors_per_unit = 1;
    } else if (frsize <= UINT32_MAX) {
        // A size such as 100000 fits neither way above, so it is counted in sectors of one byte.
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
