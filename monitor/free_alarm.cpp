// The free-space alarm's decision, taken at every refresh.
#include "free_alarm.h"

FREEALARM FreeSpaceAlarm(const OPTIONSREC* pOptions, uint64_t ulFreeBytes, bool fClientVisible) {
    if (!pOptions->fMinFreeAlarm) return FREEALARM_NONE;
    uint64_t ulFreeMB = ulFreeBytes / 1048576u;
    if (ulFreeMB <= pOptions->ulMinFreeMB) return fClientVisible ? FREEALARM_NONE : FREEALARM_SHOW;
    if (fClientVisible && !pOptions->fNeverHide) return FREEALARM_HIDE;
    return FREEALARM_NONE;
}
