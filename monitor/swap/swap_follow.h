// The swap areas followed from one measurement to the next: the moments worth telling.
#pragma once

#include <cstddef>

#include "host/hswap.h"

// What changed with this measurement (bits).
enum : unsigned {
    SWAPCHANGE_AREAS = 1,     // an area appeared or went
    SWAPCHANGE_NO_SWAP = 2,   // there is no swap area now, and there was before (or at start)
    SWAPCHANGE_SWAP_BACK = 4, // an area appeared where there was none
    SWAPCHANGE_SPILL = 8,     // the first area is full and swapping now fills the next one
};

// The state kept between measurements, in a plain record of the measuring thread.
struct SWAPFOLLOW {
    bool fKnown;    // a measurement was seen
    bool fSpilling; // the spill was told, and the first area has had no room since
    HsSwapState last;
    char szFrom[HSWAP_NAME_SIZE]; // with SWAPCHANGE_SPILL: the full area and the slower one
    char szTo[HSWAP_NAME_SIZE];
    char szAppeared[HSWAP_NAME_SIZE]; // with SWAPCHANGE_AREAS: the first area that came, or ""
    char szGone[HSWAP_NAME_SIZE];     // and the first that went, or ""
};

// Compares this measurement with the last and keeps it. The first measurement tells only that
// there is no swap (when there is none). An area is told by its name; the spill needs two
// areas, the first (highest priority) with no room left and the next holding more than at the
// last measurement, and is told once until the first has room again.
unsigned FollowSwap(SWAPFOLLOW* pFollow, const HsSwapState* pNow);

// The line on standard error for a change (without a trailing newline), "" for none.
void DescribeSwapChange(unsigned flChange, const SWAPFOLLOW* pFollow, char* pszLine, size_t cbLine);
