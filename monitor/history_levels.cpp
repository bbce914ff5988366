// The levels the history's plot draws across: the free-space alarm's threshold, the warning level.
#include "history_plot.h"

PLOTLEVELS QueryPlotLevels(const WINDATA* pWinData) {
    const OPTIONSREC* pOptions = pWinData->pOptions;
    PLOTLEVELS levels{};
    levels.fThreshold = pOptions->fMinFreeAlarm ? 1 : 0;
    levels.ulThresholdBytes = static_cast<uint64_t>(pOptions->ulMinFreeMB) * 1048576u;
    // The warning level joins here (fWarning, ulWarningBytes) once the warnings use it.
    return levels;
}
