// Each cycle's picture of the swap areas carried into the program: the display's "no swap",
// the line on standard error, the history's mark, the spill notice.
#include "swap_cycle.h"

#include <cstdio>
#include <cstring>

#include "extras.h"
#include "history_store.h"
#include "host/hnotify.h"
#include "host/hwin_queue.h"
#include "monitor_cycle.h"
#include "swap_follow.h"
#include "swap_shared.h"

// The notification service's slot of the spill notice (the warnings have 0 and 1).
#define SLOT_SPILL 2

void FollowSwapAreas(WINDATA* pWinData, MONITORSTATE* pState) {
    pState->fSwapRead = pState->pWatch && hfs_watch_swap(pState->pWatch, &pState->swapNow) == 0;
    if (!pState->fSwapRead) return;
    PublishSwapState(&pState->swapNow);
    {
        std::lock_guard<std::mutex> guard(pWinData->pDisplay->lock);
        pWinData->pDisplay->fNoSwap = pState->swapNow.no_swap ? 1 : 0;
    }
    const unsigned fl = FollowSwap(&pState->swapFollow, &pState->swapNow);
    if (!fl) return;
    // No swap and its end are said by the warnings, where the alarm's settings are known.
    if (fl & (SWAPCHANGE_AREAS | SWAPCHANGE_SPILL)) {
        char szLine[2 * HSWAP_NAME_SIZE + 128];
        DescribeSwapChange(fl & (SWAPCHANGE_AREAS | SWAPCHANGE_SPILL), &pState->swapFollow, szLine,
                           sizeof szLine);
        std::fprintf(stderr, "talmo: %s\n", szLine);
    }
    if (fl & (SWAPCHANGE_AREAS | SWAPCHANGE_NO_SWAP | SWAPCHANGE_SWAP_BACK))
        HistoryMark(pWinData->pHistory, HistoryClock(), HISTMARK_AREAS);
    if (fl & SWAPCHANGE_SPILL) hwin_post(pWinData->hwndClient.Get(), UM_SWAPSPILL, 0, 0);
}

void PostSpillNotice(WINDATA* pWinData) {
    if (!pWinData->pExtras || !pWinData->pExtras->fNotify) return;
    HsSwapState state;
    CopySwapState(&state);
    if (state.count < 2) return;
    char szBody[2 * HSWAP_NAME_SIZE + 96];
    std::snprintf(szBody, sizeof szBody, "Swap area %s is full: swapping now goes to %s, which is slower.",
                  state.areas[0].name, state.areas[1].name);
    HnNotice notice{};
    notice.urgency = HN_URGENCY_NORMAL;
    notice.icon = "talmo";
    notice.summary = "Swapping goes to the slower area";
    notice.body = szBody;
    hnotify_post(SLOT_SPILL, &notice);
}
