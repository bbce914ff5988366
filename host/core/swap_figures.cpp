// The swap drive's honest figures from one reading of the system tree (docs/swap-figures.md):
// an area holds what it stores, and can still take what its slots, its limit and the RAM that
// is left allow at its present compression ratio.
#include <algorithm>
#include <cstring>

#include "swap_tree.h"

namespace hswap_detail {

namespace {

uint64_t kib(uint64_t kb) {
    return kb * 1024; // the parsers keep every kB figure below 2^54
}

uint64_t plus(uint64_t a, uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

uint64_t less(uint64_t a, uint64_t b) {
    return a > b ? a - b : 0;
}

// a * num / den without overflow, saturated to 64 bits; den is not 0.
uint64_t scale(uint64_t a, uint64_t num, uint64_t den) {
    __extension__ typedef unsigned __int128 wide;
    const wide x = static_cast<wide>(a) * num / den;
    return x > UINT64_MAX ? UINT64_MAX : uint64_t(x);
}

void copy_text(char* dst, size_t cb, const std::string& src) {
    const size_t n = std::min(src.size(), cb - 1);
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

// A zram area: stored data, and the room left bounded by its slots, its mem_limit and the RAM
// still available (pool, in bytes, used up by the areas before it), at its present ratio.
void zram_area(const ProcSwap& p, const ZramFigures& z, uint64_t& pool, bool pool_known, HsSwapArea& a) {
    const uint64_t slots = kib(p.size_kb - p.used_kb);
    if (!z.known) {
        // Without its figures the area counts as /proc/swaps has it, its room at 1:1 in RAM.
        a.used_bytes = kib(p.used_kb);
        a.free_bytes = pool_known ? std::min(slots, pool) : slots;
        if (pool_known) pool -= a.free_bytes;
        return;
    }
    a.zram_known = 1;
    a.stored_bytes = z.mm.orig;
    a.ram_bytes = z.mm.mem_used;
    a.mem_limit_bytes = z.mm.mem_limit;
    a.disksize_bytes = z.has_disksize ? z.disksize : kib(p.size_kb);
    copy_text(a.algorithm, sizeof a.algorithm, z.algorithm);
    a.used_bytes = z.mm.orig;
    // The ratio of what it stores to the RAM it takes; 1:1 while it stores nothing yet.
    const bool ratio_known = z.mm.orig > 0 && z.mm.mem_used > 0;
    const uint64_t num = ratio_known ? z.mm.orig : 1, den = ratio_known ? z.mm.mem_used : 1;
    uint64_t ram_room = pool_known ? pool : UINT64_MAX;
    if (z.mm.mem_limit > 0) ram_room = std::min(ram_room, less(z.mm.mem_limit, z.mm.mem_used));
    const uint64_t room = std::min(less(kib(p.size_kb), z.mm.orig), slots);
    a.free_bytes = ram_room == UINT64_MAX ? room : std::min(room, scale(ram_room, num, den));
    if (pool_known) pool -= std::min(pool, scale(a.free_bytes, den, num) + (a.free_bytes > 0 ? 1 : 0));
}

} // namespace

bool compute_figures(const TreeReading& r, HsSwapState& out) {
    std::memset(&out, 0, sizeof out);
    const MemInfo& m = r.mem;
    out.mem_available_known = r.meminfo_read && (m.has_available || m.has_free);
    out.mem_available_bytes =
        !out.mem_available_known ? 0 : kib(m.has_available ? m.available_kb : m.free_kb);
    out.zswap_on = r.zswap_known && r.zswap_on;
    out.zswap_ram_bytes = kib(m.zswap_kb);
    out.zswap_stored_bytes = kib(m.zswapped_kb);
    out.activity_known = r.vmstat_read;
    out.pages_in = r.vm.pswpin;
    out.pages_out = r.vm.pswpout;

    if (!r.swaps_read) {
        // Without /proc/swaps the two sums of meminfo are all there is.
        if (!r.meminfo_read || !m.has_total || !m.has_swap_free) return false;
        out.free_bytes = kib(std::min(m.swap_free_kb, m.swap_total_kb));
        out.used_bytes = kib(less(m.swap_total_kb, m.swap_free_kb));
        out.no_swap = m.swap_total_kb == 0;
        return true;
    }
    out.tree = 1;
    // Highest priority first: the order in which the kernel fills them, and uses up the RAM.
    std::vector<size_t> order(r.swaps.areas.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return r.swaps.areas[x].priority > r.swaps.areas[y].priority;
    });
    uint64_t pool = out.mem_available_bytes;
    for (const size_t i : order) {
        const ProcSwap& p = r.swaps.areas[i];
        HsSwapArea a{};
        copy_text(a.name, sizeof a.name, p.name);
        a.priority = p.priority;
        a.size_bytes = kib(p.size_kb);
        const bool zram = zram_index(p.name) >= 0 && p.type == HSWAP_PARTITION;
        a.type = zram ? HSWAP_ZRAM : p.type;
        if (zram) {
            static const ZramFigures none;
            zram_area(p, i < r.zram.size() ? r.zram[i] : none, pool, out.mem_available_known != 0, a);
        } else {
            a.used_bytes = kib(p.used_kb);
            a.free_bytes = kib(p.size_kb - p.used_kb);
        }
        out.used_bytes = plus(out.used_bytes, a.used_bytes);
        out.free_bytes = plus(out.free_bytes, a.free_bytes);
        if (out.count < HSWAP_MAX_AREAS)
            out.areas[out.count++] = a;
        else
            out.more++;
    }
    out.no_swap = r.swaps.areas.empty();
    return true;
}

} // namespace hswap_detail
