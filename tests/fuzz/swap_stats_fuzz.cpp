// Fuzz target of the "key value" files of the swap drive's tree, /proc/meminfo and /proc/vmstat:
// a field is taken only from a sound line, and the first sound line counts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "swap_tree.h"

using namespace hswap_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Whether a line of text begins with key.
bool has_line(std::string_view text, std::string_view key) {
    for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1))
        if (at == 0 || text[at - 1] == '\n') return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MemInfo m;
    parse_meminfo(text, m);
    check(!m.has_available || (m.available_kb <= UINT64_MAX / 1024 && has_line(text, "MemAvailable:")));
    check(!m.has_total || (m.swap_total_kb <= UINT64_MAX / 1024 && has_line(text, "SwapTotal:")));
    check(!m.has_swap_free || has_line(text, "SwapFree:"));
    check(!m.has_zswapped || has_line(text, "Zswapped:"));
    check(m.has_available || m.available_kb == 0);

    VmStat v;
    const bool ok = parse_vmstat(text, v);
    check(ok || (v.pswpin == 0 && v.pswpout == 0));
    if (ok)
        check(text.find("pswpin") != std::string_view::npos &&
              text.find("pswpout") != std::string_view::npos);
    return 0;
}
