// Following the swap areas from one measurement to the next.
#include "swap_follow.h"

#include <cstdio>
#include <cstring>

namespace {

// Compares each picture of the swap areas with the one kept in SWAPFOLLOW, matching areas by name,
// and returns the changes as bits. FollowSwap writes the names belonging to those bits into the
// same record and stores the new picture last. DescribeSwapChange reads these names, so it must be
// called with that record before the next FollowSwap.
bool HasArea(const HsSwapState* pState, const char* pszName) {
    for (unsigned i = 0; i < pState->count; i++)
        if (std::strcmp(pState->areas[i].name, pszName) == 0) return true;
    return false;
}

// The first area of pA that pB lacks, or null.
const char* FirstMissing(const HsSwapState* pA, const HsSwapState* pB) {
    for (unsigned i = 0; i < pA->count; i++)
        if (!HasArea(pB, pA->areas[i].name)) return pA->areas[i].name;
    return nullptr;
}

// The result points into pState and is null for an area it does not list.
const HsSwapArea* FindArea(const HsSwapState* pState, const char* pszName) {
    for (unsigned i = 0; i < pState->count; i++)
        if (std::strcmp(pState->areas[i].name, pszName) == 0) return &pState->areas[i];
    return nullptr;
}

// pszTo must have room for HSWAP_NAME_SIZE bytes; a longer name is cut.
void CopyName(char* pszTo, const char* pszFrom) {
    std::snprintf(pszTo, HSWAP_NAME_SIZE, "%s", pszFrom);
}

} // namespace

unsigned FollowSwap(SWAPFOLLOW* pFollow, const HsSwapState* pNow) {
    unsigned fl = 0;
    const HsSwapState* pLast = &pFollow->last;
    if (!pFollow->fKnown) {
        if (pNow->no_swap) fl |= SWAPCHANGE_NO_SWAP;
    } else {
        if (pNow->no_swap && !pLast->no_swap) fl |= SWAPCHANGE_NO_SWAP;
        if (!pNow->no_swap && pLast->no_swap) fl |= SWAPCHANGE_SWAP_BACK;
        const char* pszAppeared = FirstMissing(pNow, pLast);
        const char* pszGone = FirstMissing(pLast, pNow);
        // Both pictures must have tree set, or a move between the two kinds of source could pass
        // for areas coming and going. A changed "more" alone also counts, with both names left
        // empty.
        if (pNow->tree && pLast->tree && (pszAppeared || pszGone || pNow->more != pLast->more)) {
            fl |= SWAPCHANGE_AREAS;
            CopyName(pFollow->szAppeared, pszAppeared ? pszAppeared : "");
            CopyName(pFollow->szGone, pszGone ? pszGone : "");
        }
    }
    // The areas come highest priority first.
    const bool fFirstFull = pNow->count >= 2 && pNow->areas[0].free_bytes == 0;
    // Ends the spill when the first area has room, fewer than two areas remain or another area is
    // now first, so that a new spill can be told, even in this same call.
    if (!fFirstFull || (pFollow->fSpilling && std::strcmp(pFollow->szFrom, pNow->areas[0].name) != 0))
        pFollow->fSpilling = false;
    if (fFirstFull && !pFollow->fSpilling && pFollow->fKnown) {
        const HsSwapArea* pNext = &pNow->areas[1];
        const HsSwapArea* pWas = FindArea(pLast, pNext->name);
        // Growth needs an earlier figure, so an area that has just appeared does not count yet.
        // With the first area full, a next one going from 10 to 12 MB is told; going on to 15 MB
        // is not, since fSpilling is then set.
        if (pWas && pNext->used_bytes > pWas->used_bytes) {
            pFollow->fSpilling = true;
            CopyName(pFollow->szFrom, pNow->areas[0].name);
            CopyName(pFollow->szTo, pNext->name);
            fl |= SWAPCHANGE_SPILL;
        }
    }
    // pLast points at this record, so the copy must follow all comparisons.
    std::memcpy(&pFollow->last, pNow, sizeof pFollow->last);
    pFollow->fKnown = true;
    return fl;
}

// Describes one change even when several bits are set: a first area that appears can set both
// SWAPCHANGE_SWAP_BACK and SWAPCHANGE_AREAS, and only the former is put into words.
void DescribeSwapChange(unsigned flChange, const SWAPFOLLOW* pFollow, char* pszLine, size_t cbLine) {
    if (flChange & SWAPCHANGE_NO_SWAP)
        std::snprintf(pszLine, cbLine,
                      "there is no swap area: the free-space alarm and the critical notice have "
                      "nothing to watch until one appears");
    else if (flChange & SWAPCHANGE_SWAP_BACK)
        std::snprintf(pszLine, cbLine,
                      "a swap area appeared: the free-space alarm and the critical notice watch it");
    else if ((flChange & SWAPCHANGE_AREAS) && pFollow->szAppeared[0] && pFollow->szGone[0])
        std::snprintf(pszLine, cbLine, "swap area %s appeared and %s went", pFollow->szAppeared,
                      pFollow->szGone);
    else if ((flChange & SWAPCHANGE_AREAS) && (pFollow->szAppeared[0] || pFollow->szGone[0]))
        std::snprintf(pszLine, cbLine, "swap area %s %s",
                      pFollow->szAppeared[0] ? pFollow->szAppeared : pFollow->szGone,
                      pFollow->szAppeared[0] ? "appeared" : "went");
    else if (flChange & SWAPCHANGE_AREAS)
        std::snprintf(pszLine, cbLine, "the swap areas changed: %u now", pFollow->last.count);
    else if (flChange & SWAPCHANGE_SPILL)
        std::snprintf(pszLine, cbLine, "swap area %s is full: swapping now goes to %s", pFollow->szFrom,
                      pFollow->szTo);
    else if (cbLine > 0)
        pszLine[0] = '\0';
}
