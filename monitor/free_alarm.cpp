// The free-space alarm's decision, taken at every refresh.
#include "free_alarm.h"

FREEALARM FreeSpaceAlarm(const OPTIONSREC* pOptions, uint64_t ulFreeBytes, bool fClientVisible,
                         bool fHiddenByAlarm) {
    // Switched off, or told never to hide, the alarm gives back a window it hid: the user
    // would otherwise have no window at all.
    const bool fGiveBack = fHiddenByAlarm && !fClientVisible;
    if (!pOptions->fMinFreeAlarm) return fGiveBack ? FREEALARM_RESTORE : FREEALARM_NONE;
    uint64_t ulFreeMB = ulFreeBytes / 1048576u;
    if (ulFreeMB <= pOptions->ulMinFreeMB) return fClientVisible ? FREEALARM_NONE : FREEALARM_SHOW;
    if (fClientVisible && !pOptions->fNeverHide) return FREEALARM_HIDE;
    if (fGiveBack && pOptions->fNeverHide) return FREEALARM_RESTORE;
    return FREEALARM_NONE;
}

FREEALARM NoSwapAlarm(bool fClientVisible, bool fHiddenByAlarm) {
    return fHiddenByAlarm && !fClientVisible ? FREEALARM_RESTORE : FREEALARM_NONE;
}
