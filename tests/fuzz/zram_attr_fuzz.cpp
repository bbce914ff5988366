// Fuzz target of the one-line attributes of the swap drive's tree: a zram device's mm_stat,
// disksize and comp_algorithm, zswap's enabled, and the zram device's name in /proc/swaps.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MmStat mm;
    if (!parse_mm_stat(text, mm)) check(mm.orig == 0 && mm.mem_used == 0 && mm.mem_limit == 0);
    uint64_t n = 0;
    if (parse_number(text, n)) check(text.find(std::to_string(n)) != std::string_view::npos);
    std::string alg;
    if (parse_algorithm(text, alg)) {
        check(!alg.empty() && alg.size() < HSWAP_ALGORITHM_SIZE);
        check(text.find(alg) != std::string_view::npos);
        for (const char c : alg)
            check(c > ' ' && c <= '~' && c != '[' && c != ']');
    } else {
        check(alg.empty());
    }
    bool on = false;
    parse_enabled(text, on);
    const int z = zram_index(text);
    check(z < 0 || (text.substr(0, 9) == "/dev/zram" && text.find(std::to_string(z)) == 9));
    return 0;
}
