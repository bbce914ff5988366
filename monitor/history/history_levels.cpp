// The levels the history's plot draws across: the free-space alarm's threshold, the warning level.
#include <mutex>

#include "history_plot.h"
#include "warn_levels.h"

PLOTLEVELS QueryPlotLevels(const WINDATA* pWinData) {
    const OPTIONSREC* pOptions = pWinData->pOptions;
    uint64_t ulTotalBytes;
    {
        std::lock_guard<std::mutex> guard(pWinData->pDisplay->lock);
        ulTotalBytes = pWinData->pDisplay->ulTotalBytes;
    }
    PLOTLEVELS levels{};
    levels.fThreshold = pOptions->fMinFreeAlarm ? 1 : 0;
    // The critical level, at which the alarm brings the window back and rings.
    levels.ulThresholdBytes = CriticalBytes(pOptions, pWinData->pExtras, ulTotalBytes);
    levels.ulWarningBytes = pWinData->pExtras ? WarningBytes(pWinData->pExtras, ulTotalBytes) : 0;
    levels.fWarning = levels.ulWarningBytes > levels.ulThresholdBytes ? 1 : 0;
    return levels;
}
