// The free-space alarm's decision, taken at every refresh.
#include "free_alarm.h"

static FREEALARM Decide(const OPTIONSREC* pOptions, const FREEALARMSTATE* pState, bool fCritical,
                        bool fClientVisible) {
    // Switched off, or told never to hide, the alarm gives back a window it hid: the user
    // would otherwise have no window at all.
    const bool fGiveBack = pState->fHiddenByAlarm && !fClientVisible;
    if (!pOptions->fMinFreeAlarm) return fGiveBack ? FREEALARM_RESTORE : FREEALARM_NONE;
    if (fCritical) return fClientVisible ? FREEALARM_NONE : FREEALARM_SHOW;
    if (fClientVisible && !pOptions->fNeverHide && !pState->fKeptByUser) return FREEALARM_HIDE;
    if (fGiveBack && pOptions->fNeverHide) return FREEALARM_RESTORE;
    return FREEALARM_NONE;
}

FREEALARM FreeSpaceAlarm(const OPTIONSREC* pOptions, FREEALARMSTATE* pState, bool fCritical,
                         bool fClientVisible) {
    // A change of the alarm's state ends what the user decided about the frame.
    if ((pState->fCritical != 0) != fCritical) pState->fKeptByUser = 0;
    pState->fCritical = fCritical ? 1 : 0;
    // On the screen though the alarm hid it: the user brought it back (from the task bar).
    if (fClientVisible && pState->fHiddenByAlarm) {
        pState->fHiddenByAlarm = 0;
        pState->fKeptByUser = 1;
    }
    const FREEALARM action = Decide(pOptions, pState, fCritical, fClientVisible);
    if (action == FREEALARM_SHOW || action == FREEALARM_RESTORE) pState->fHiddenByAlarm = 0;
    if (action == FREEALARM_HIDE) pState->fHiddenByAlarm = 1;
    return action;
}

FREEALARM NoSwapAlarm(FREEALARMSTATE* pState, bool fClientVisible) {
    pState->fCritical = 0;
    pState->fKeptByUser = 0;
    if (!pState->fHiddenByAlarm || fClientVisible) {
        pState->fHiddenByAlarm = 0;
        return FREEALARM_NONE;
    }
    pState->fHiddenByAlarm = 0;
    return FREEALARM_RESTORE;
}
