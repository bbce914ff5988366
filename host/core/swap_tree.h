// Private to the host: the system tree of the swap drive. Pure parsers (text in, record out),
// the rule of the honest figures, and the reading of the tree under a root folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/hswap.h"

namespace hswap_detail {

// One line of /proc/swaps.
struct ProcSwap {
    std::string name;
    unsigned type = 0; // HSWAP_PARTITION or HSWAP_FILE as the kernel says; zram is a partition
    uint64_t size_kb = 0, used_kb = 0;
    int priority = 0;
};
// /proc/swaps: a header line, then "NAME TYPE SIZE USED PRIORITY" a line (NAME with its blanks
// escaped as \040). Lines that do not parse are counted in bad (the first one's number in
// first_bad); false when the header is missing (the text is not /proc/swaps).
struct ProcSwaps {
    std::vector<ProcSwap> areas;
    unsigned bad = 0, first_bad = 0;
};
bool parse_proc_swaps(std::string_view text, ProcSwaps& out);

// The fields of /proc/meminfo the drive needs; each with its own "known".
struct MemInfo {
    bool has_available = false, has_free = false, has_total = false, has_swap_free = false;
    bool has_zswap = false, has_zswapped = false;
    uint64_t available_kb = 0, free_kb = 0, swap_total_kb = 0, swap_free_kb = 0;
    uint64_t zswap_kb = 0, zswapped_kb = 0;
};
void parse_meminfo(std::string_view text, MemInfo& out);

// /sys/block/zramN/mm_stat: at least its first five numbers (bytes); false otherwise.
struct MmStat {
    uint64_t orig = 0, compr = 0, mem_used = 0, mem_limit = 0, mem_used_max = 0;
};
bool parse_mm_stat(std::string_view text, MmStat& out);

// /proc/vmstat's pswpin and pswpout; false unless both are there.
struct VmStat {
    uint64_t pswpin = 0, pswpout = 0;
};
bool parse_vmstat(std::string_view text, VmStat& out);

// One number alone on its line (disksize, mem_limit); false otherwise.
bool parse_number(std::string_view text, uint64_t& out);
// comp_algorithm: the name in brackets ("lzo [lz4] zstd" -> "lz4"), or the only name given.
bool parse_algorithm(std::string_view text, std::string& out);
// zswap's "enabled": Y or 1 on, N or 0 off; false when it is neither.
bool parse_enabled(std::string_view text, bool& on);
// "/dev/zram12" -> 12; -1 when the name is no zram device.
int zram_index(std::string_view name);

// Everything read from a tree in one cycle.
struct ZramFigures {
    bool known = false; // mm_stat read
    MmStat mm;
    uint64_t disksize = 0;
    bool has_disksize = false;
    std::string algorithm;
};
struct TreeReading {
    bool swaps_read = false; // /proc/swaps read and understood
    ProcSwaps swaps;
    std::vector<ZramFigures> zram; // one per area, in the order of swaps.areas
    bool meminfo_read = false;
    MemInfo mem;
    bool zswap_known = false, zswap_on = false;
    bool vmstat_read = false;
    VmStat vm;
};

// The honest figures from one reading (see docs/swap-figures.md): each area's used and free,
// the sums, and the rest of the record. False when there is nothing to count (neither
// /proc/swaps nor meminfo's two swap lines).
bool compute_figures(const TreeReading& r, HsSwapState& out);

// Reads the tree under root ("/" for the running system). Each file is opened without
// blocking, only when it is a regular file, and read up to its cap; what is missing, damaged
// or outsized is said once on standard error and counted as unknown.
void read_tree(const std::string& root, TreeReading& out);

} // namespace hswap_detail
