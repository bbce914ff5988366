// Fuzz target of CONFIG.SYS's SET lookup: read in pieces of any size it finds what the lines of
// the whole text give, and what it finds is a value of a SET line of the name.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fs_internal.h"
#include "sys_internal.h"

using namespace hsys_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

struct Pieces final : ByteSource {
    std::string_view text;
    size_t piece = 1;
    ssize_t read_at(char* buf, size_t cb, uint64_t offset) override {
        if (offset >= text.size()) return 0;
        const size_t give = std::min(std::min(cb, piece), text.size() - size_t(offset));
        std::memcpy(buf, text.data() + offset, give);
        return ssize_t(give);
    }
};

const char* const k_names[] = {"DPATH", "path", "A", "SET", "X Y"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string_view name = k_names[data[0] % 5];
    // The longest line is the program's 64 KiB scaled down, so that short inputs hold lines
    // too long to take, and reads of pieces both shorter and longer than it.
    const size_t line_max = 16 + size_t(data[0] / 5) * 4;
    Pieces src;
    src.piece = 1 + size_t(data[1]) * 3;
    src.text = std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::string got;
    bool found = false;
    check(config_sys_scan(src, "fuzz", name, got, found, line_max) == 0);

    // Each line of the whole text in turn; one too long to be taken is passed over.
    bool want_found = false;
    std::string_view want;
    std::string_view rest = src.text;
    while (!rest.empty() && !want_found) {
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        if (line.size() < line_max) want_found = config_sys_set_line(line, name, want);
    }
    check(found == want_found);
    if (!found) return 0;
    check(got == want);
    // A value ends its line: it holds no line end, and CR before the LF is not part of it.
    check(got.find('\n') == std::string::npos && (got.empty() || got.back() != '\r'));
    return 0;
}
