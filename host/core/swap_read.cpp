// Reading the swap drive's system tree under a root folder: each file opened without blocking,
// only when it is a regular file (as /proc files and sysfs attributes are), read up to a cap.
#include <string>

#include "swap_tree.h"
#include "sys_internal.h"

namespace hswap_detail {

namespace {

// Caps well above what any kernel writes: /proc/swaps a line an area, the others a page.
constexpr size_t k_swaps_cap = 256 * 1024;
constexpr size_t k_stat_cap = 64 * 1024;
constexpr size_t k_attr_cap = 4096;

std::string under(const std::string& root, const char* rel) {
    std::string p = root;
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    return p + rel;
}

// The file's text; false, said once on standard error, when it cannot be read (a missing file
// only when `needed`).
bool read_part(const std::string& path, size_t cap, std::string& text, bool needed, const char* meaning) {
    std::string why;
    bool missing = false;
    if (hsys_detail::read_file(path, text, why, missing, cap)) return true;
    if (missing && !needed) return false;
    const std::string said = missing                    ? std::string("it does not exist")
                             : why.rfind("it ", 0) == 0 ? why
                             : why.rfind("is ", 0) == 0 ? "it " + why
                                                        : "it cannot be read: " + why;
    hsys_detail::warn_once(path, said + "; " + meaning);
    return false;
}

void damaged(const std::string& path, const char* meaning) {
    hsys_detail::warn_once(path, std::string("it is not understood; ") + meaning);
}

void read_zram(const std::string& root, int n, ZramFigures& z) {
    const std::string dir = under(root, "/sys/block/zram") + std::to_string(n);
    std::string text;
    const std::string mm = dir + "/mm_stat";
    if (read_part(mm, k_attr_cap, text, true, "the area counts at 1:1 in RAM")) {
        z.known = parse_mm_stat(text, z.mm);
        if (!z.known) damaged(mm, "the area counts at 1:1 in RAM");
    }
    if (!z.known) return;
    if (read_part(dir + "/disksize", k_attr_cap, text, false, "its size is taken from /proc/swaps"))
        z.has_disksize = parse_number(text, z.disksize);
    // The limit is mm_stat's fourth figure: the mem_limit attribute can only be written.
    if (read_part(dir + "/comp_algorithm", k_attr_cap, text, false, "its algorithm is not shown"))
        parse_algorithm(text, z.algorithm);
}

} // namespace

void read_tree(const std::string& root, TreeReading& out) {
    out = {};
    std::string text;
    const std::string swaps = under(root, "/proc/swaps");
    if (read_part(swaps, k_swaps_cap, text, true, "the swap figures come from meminfo's two sums")) {
        out.swaps_read = parse_proc_swaps(text, out.swaps);
        if (!out.swaps_read)
            damaged(swaps, "the swap figures come from meminfo's two sums");
        else if (out.swaps.bad > 0)
            hsys_detail::warn_once(swaps, "line " + std::to_string(out.swaps.first_bad) +
                                              " is not understood; the area is left out");
    }
    const std::string meminfo = under(root, "/proc/meminfo");
    if (read_part(meminfo, k_stat_cap, text, true, "the memory available is unknown")) {
        out.meminfo_read = true;
        parse_meminfo(text, out.mem);
        if (!out.mem.has_available && !out.mem.has_free)
            damaged(meminfo, "no MemAvailable line: compressed swap is not bounded by the RAM left");
    }
    if (out.swaps_read) {
        out.zram.resize(out.swaps.areas.size());
        for (size_t i = 0; i < out.swaps.areas.size(); ++i) {
            const int n = zram_index(out.swaps.areas[i].name);
            if (n >= 0 && out.swaps.areas[i].type == HSWAP_PARTITION) read_zram(root, n, out.zram[i]);
        }
    }
    // No zswap module is no fault: the kernel was built without it.
    const std::string enabled = under(root, "/sys/module/zswap/parameters/enabled");
    if (read_part(enabled, k_attr_cap, text, false, "zswap counts as off")) {
        out.zswap_known = parse_enabled(text, out.zswap_on);
        if (!out.zswap_known) damaged(enabled, "zswap counts as off");
    }
    const std::string vmstat = under(root, "/proc/vmstat");
    if (read_part(vmstat, k_stat_cap, text, true, "the swap activity is unknown")) {
        out.vmstat_read = parse_vmstat(text, out.vm);
        if (!out.vmstat_read) damaged(vmstat, "no pswpin and pswpout lines: the swap activity is unknown");
    }
}

} // namespace hswap_detail
