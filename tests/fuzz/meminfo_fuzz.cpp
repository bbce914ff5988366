// Fuzz target of the swap drive's reader: the text read in pieces of any size gives what a plain
// reading of the whole text line by line gives, and a failure always says why.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fs_internal.h"

using namespace hfs_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Hands out the text in pieces whose sizes come from the input, and now and then an EINTR.
struct Pieces final : hsys_detail::ByteSource {
    std::string_view text;
    std::vector<size_t> sizes;
    size_t call = 0;
    ssize_t read_at(char* buf, size_t cb, uint64_t offset) override {
        const size_t n = sizes[call++ % sizes.size()];
        if (n == 0) {
            errno = EINTR;
            return -1;
        }
        if (offset >= text.size()) return 0;
        const size_t give = std::min({cb, n, text.size() - size_t(offset)});
        std::memcpy(buf, text.data() + offset, give);
        return ssize_t(give);
    }
};

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The format as the host documents it: "Key: digits [kB]", blanks around.
bool value_of(std::string_view line, std::string_view key, uint64_t& v) {
    if (line.substr(0, key.size()) != key) return false;
    line.remove_prefix(key.size());
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    size_t i = 0;
    unsigned __int128 x = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        x = x * 10 + unsigned(line[i] - '0');
        if (x > UINT64_MAX / 1024) return false;
    }
    if (i == 0) return false;
    std::string_view unit = line.substr(i);
    while (!unit.empty() && blank(unit.front()))
        unit.remove_prefix(1);
    if (!unit.empty() && unit != "kB") return false;
    v = uint64_t(x);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first bytes choose the sizes of the pieces; the rest is the file.
    const size_t n_sizes = 1 + data[0] % 4;
    if (size < 1 + n_sizes) return 0;
    Pieces src;
    for (size_t i = 0; i < n_sizes; ++i)
        src.sizes.push_back(data[1 + i] % 8 == 0 ? 0
                                                 : (data[1 + i] % 2 == 0 ? data[1 + i] * 37u : data[1 + i]));
    src.sizes[0] = src.sizes[0] == 0 ? 1 : src.sizes[0]; // never nothing but EINTR
    src.text = std::string_view(reinterpret_cast<const char*>(data) + 1 + n_sizes, size - 1 - n_sizes);

    SwapFigures got;
    char why[512] = "";
    const int rc = scan_swap(src, "meminfo", got, why, sizeof why);

    // The plain reading: lines of 4096 bytes or more are too long to be read at all.
    bool have_total = false, have_free = false;
    SwapFigures want;
    unsigned lines = 0;
    std::string_view rest = src.text;
    while (!rest.empty() && !(have_total && have_free)) {
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        ++lines;
        if (line.size() >= 4096) continue;
        if (!have_total) have_total = value_of(line, "SwapTotal:", want.total_kb);
        if (!have_free) have_free = value_of(line, "SwapFree:", want.free_kb);
    }
    for (const char c : rest)
        lines += c == '\n';
    if (have_total && have_free) {
        check(rc == 0 && got.total_kb == want.total_kb && got.free_kb == want.free_kb);
    } else {
        check(rc == HFS_ERR_READ_FAULT);
        // "meminfo: no ..." or "meminfo:LINE: ...", a line of the text.
        check(std::strncmp(why, "meminfo:", 8) == 0);
        if (why[8] != ' ') {
            const unsigned line = unsigned(std::strtoul(why + 8, nullptr, 10));
            check(line >= 1 && line <= lines + 1);
        }
    }
    return 0;
}
