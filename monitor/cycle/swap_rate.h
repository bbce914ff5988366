// The swap activity as rates: pages swapped in and out a second, from the kernel's counts since
// boot read at two cycles.
#pragma once

#include <cstdint>

struct SWAPRATE {
    bool fKnown; // a reading is held
    int64_t llTime;
    uint64_t ulPagesIn, ulPagesOut;
};

// Takes the counts read at llTime (milliseconds; fRead false when they could not be read) and
// answers the rates since the reading before in *pdIn and *pdOut. False, with no rate, at the
// first reading, after one that could not be read, when a count went back (the counters were
// reset) and when no time passed.
bool SwapRateNext(SWAPRATE* pRate, bool fRead, uint64_t ulPagesIn, uint64_t ulPagesOut, int64_t llTime,
                  double* pdIn, double* pdOut);
