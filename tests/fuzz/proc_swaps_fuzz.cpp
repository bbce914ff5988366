// Fuzz target of /proc/swaps's parser and of the honest figures over what it gives: every
// area kept is sound, and the figures stay within what the areas hold and can take.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "swap_tree.h"

using namespace hswap_detail;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte gives the memory available, as a power of two of kB, and the zram figures.
    const unsigned knob = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    TreeReading r;
    r.swaps_read = parse_proc_swaps(text, r.swaps);
    unsigned lines = 1;
    for (const char c : text)
        lines += c == '\n';
    check(r.swaps.areas.size() + r.swaps.bad <= lines);
    check(r.swaps.bad == 0 || (r.swaps.first_bad >= 2 && r.swaps.first_bad <= lines));
    uint64_t room = 0;
    for (const ProcSwap& a : r.swaps.areas) {
        check(!a.name.empty() && a.name.size() < HSWAP_NAME_SIZE);
        check(a.type == HSWAP_PARTITION || a.type == HSWAP_FILE);
        check(a.used_kb <= a.size_kb);
        room += a.size_kb - a.used_kb;
    }
    r.meminfo_read = true;
    r.mem.has_available = (knob & 1) != 0;
    r.mem.available_kb = uint64_t(1) << (knob >> 3);
    r.zram.resize(r.swaps.areas.size());
    for (size_t i = 0; i < r.zram.size(); ++i) {
        ZramFigures& z = r.zram[i];
        z.known = (knob & 2) != 0;
        z.mm.orig = r.swaps.areas[i].used_kb * 1024 + (knob & 4);
        z.mm.mem_used = z.mm.orig / (1 + (knob & 3));
        z.mm.mem_limit = (knob & 4) ? z.mm.mem_used + 4096 : 0;
    }
    HsSwapState s;
    check(compute_figures(r, s) == r.swaps_read);
    if (!r.swaps_read) return 0;
    check(s.tree == 1 && s.count + s.more == r.swaps.areas.size());
    check(s.no_swap == (r.swaps.areas.empty() ? 1u : 0u));
    uint64_t free = 0;
    for (unsigned i = 0; i < s.count; ++i) {
        check(s.areas[i].free_bytes <= s.areas[i].size_bytes);
        check(i == 0 || s.areas[i - 1].priority >= s.areas[i].priority);
        free += s.areas[i].free_bytes;
    }
    check(s.more > 0 || s.free_bytes == free || s.free_bytes == UINT64_MAX);
    check(s.more > 0 || room > (UINT64_MAX >> 10) || s.free_bytes <= room * 1024);
    return 0;
}
