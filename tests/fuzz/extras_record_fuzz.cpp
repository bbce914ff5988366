// Fuzz target of the check of the stored settings beside the record: a value is taken only when
// its length and length field agree and it is at least the first version's size; what is taken
// is in range and checks as itself.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "extras.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool in_range(const EXTRASREC& r) {
    const bool units = (r.usWarnUnit == LEVEL_UNIT_MEGABYTES || r.usWarnUnit == LEVEL_UNIT_PERCENT) &&
                       (r.usCriticalUnit == LEVEL_UNIT_MEGABYTES || r.usCriticalUnit == LEVEL_UNIT_PERCENT);
    const ULONG max = r.usWarnUnit == LEVEL_UNIT_PERCENT ? WARN_LEVEL_MAX_PERCENT : WARN_LEVEL_MAX_MEGABYTES;
    return units && r.ulWarnLevel <= max && r.ulCriticalPercent >= 1 &&
           r.ulCriticalPercent <= WARN_LEVEL_MAX_PERCENT && r.ulHorizonMinutes <= HORIZON_MAX_MINUTES &&
           r.ulStacking <= STACKING_BELOW && r.fNotify <= 1 && r.fSound <= 1 && r.fSticky <= 1 &&
           r.cb == EXTRASREC_SIZE && r.usVersion == EXTRASREC_VERSION;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EXTRASREC out;
    std::memset(&out, 0xA5, sizeof out);
    char why[300];
    const bool taken = CheckLoadedExtras(data, size, &out, why, sizeof why);
    check(std::memchr(why, '\0', sizeof why) != nullptr);
    uint16_t cb = 0;
    if (size >= 2) std::memcpy(&cb, data, sizeof cb);
    if (!taken) {
        check(size < EXTRASREC_SIZE || cb != size || (data[2] == 0 && data[3] == 0));
        for (size_t i = 0; i < sizeof out; ++i)
            check(reinterpret_cast<const unsigned char*>(&out)[i] == 0xA5); // untouched
        check(why[0] != '\0');
        return 0;
    }
    check(size >= EXTRASREC_SIZE && cb == size);
    check(in_range(out));
    EXTRASREC twice;
    char again[300];
    check(CheckLoadedExtras(&out, sizeof out, &twice, again, sizeof again));
    check(again[0] == '\0' && std::memcmp(&twice, &out, sizeof out) == 0);
    return 0;
}
