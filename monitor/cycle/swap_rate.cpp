// Pages swapped in and out a second between two readings of the kernel's counts.
#include "swap_rate.h"

bool SwapRateNext(SWAPRATE* pRate, bool fRead, uint64_t ulPagesIn, uint64_t ulPagesOut, int64_t llTime,
                  double* pdIn, double* pdOut) {
    const SWAPRATE last = *pRate;
    *pRate = {fRead, llTime, ulPagesIn, ulPagesOut};
    if (!fRead || !last.fKnown || llTime <= last.llTime || ulPagesIn < last.ulPagesIn ||
        ulPagesOut < last.ulPagesOut)
        return false;
    const double dSeconds = static_cast<double>(llTime - last.llTime) / 1000.0;
    *pdIn = static_cast<double>(ulPagesIn - last.ulPagesIn) / dSeconds;
    *pdOut = static_cast<double>(ulPagesOut - last.ulPagesOut) / dSeconds;
    return true;
}
