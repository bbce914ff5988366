// Fuzz target of the check of a loaded settings record: only 140 bytes whose cb says 140 are
// taken; what is taken is mended into range, keeps every other byte, and checks as itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "profile.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool in_range(const OPTIONSREC& r) {
    return r.usSwapUnit >= UNIT_SWAP_BYTES && r.usSwapUnit <= UNIT_SWAP_MEGABYTES &&
           r.usFreeUnit >= UNIT_FREE_BYTES && r.usFreeUnit <= UNIT_FREE_MEGABYTES && r.ulSwapDecimals <= 3 &&
           r.ulFreeDecimals <= 3 && r.ulMinFreeMB >= MINFREE_MB_LOWEST &&
           r.ulMinFreeMB <= MINFREE_MB_HIGHEST && std::memchr(r.szFont, '\0', sizeof r.szFont) != nullptr;
}

// The bytes the check may change: the two units, the two decimals, the free-space threshold,
// the font name's last byte.
bool mendable(size_t at) {
    const auto in = [at](size_t off, size_t len) { return at >= off && at < off + len; };
    return in(offsetof(OPTIONSREC, usSwapUnit), 2) || in(offsetof(OPTIONSREC, usFreeUnit), 2) ||
           in(offsetof(OPTIONSREC, ulSwapDecimals), 4) || in(offsetof(OPTIONSREC, ulFreeDecimals), 4) ||
           in(offsetof(OPTIONSREC, ulMinFreeMB), 4) ||
           at == offsetof(OPTIONSREC, szFont) + sizeof(OPTIONSREC::szFont) - 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as read (at most a record's worth), and the length the profile said it had.
    unsigned char stored[OPTIONSREC_SIZE] = {};
    std::memcpy(stored, data, size < sizeof stored ? size : sizeof stored);
    for (const size_t found : {size, size_t(OPTIONSREC_SIZE)}) {
        unsigned char out[OPTIONSREC_SIZE];
        std::memset(out, 0xA5, sizeof out);
        auto* rec = reinterpret_cast<OPTIONSREC*>(out);
        const bool taken = CheckLoadedOptions(stored, found, rec);
        uint16_t cb;
        std::memcpy(&cb, stored, sizeof cb);
        check(taken == (found == OPTIONSREC_SIZE && cb == OPTIONSREC_SIZE));
        if (!taken) {
            for (const unsigned char b : out)
                check(b == 0xA5); // untouched
            continue;
        }
        check(in_range(*rec));
        for (size_t i = 0; i < sizeof out; ++i)
            check(out[i] == stored[i] || mendable(i));
        unsigned char twice[OPTIONSREC_SIZE];
        check(CheckLoadedOptions(out, OPTIONSREC_SIZE, reinterpret_cast<OPTIONSREC*>(twice)));
        check(std::memcmp(twice, out, sizeof out) == 0);
    }
    return 0;
}
