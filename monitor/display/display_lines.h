// Composition of the two display lines from the counters and the settings.
#pragma once

#include <cstdint>

#include "monitor.h"

// The four counters of DISPLAYREC, copied out under its lock so that composing holds no lock.
struct DISPLAYCOUNTS {
    uint64_t ulSwapBytes;
    uint64_t ulSwapMaxBytes;
    uint64_t ulFreeBytes;
    uint64_t ulFreeMinBytes;
    bool fNoSwap = false; // "no swap" stands in the figures' place
};

// Without swap, line 1 reads "no swap" (when either figure is shown) and line 2 is empty.
// Writes line 1 and line 2 (each DISPLAY_LINE_SIZE bytes) as the painter shows them.
// A count whose unit is none of its three is not composed: its line keeps the text it had, and
// the two lines are joined only when both were composed in this call. Allocates nothing.
void ComposeDisplayLines(const OPTIONSREC* pOptions, const DISPLAYCOUNTS* pCounts, char* pszLine1,
                         char* pszLine2);
