// The rules of the critical notice and of the trend's notice (notice_rules.h says them).
#include "notice_rules.h"

#include <cmath>

#include "warn_levels.h"

// Withdraws a shown notice and forgets its condition.
static NOTICEACTION Leave(NOTICESTATE* pState) {
    const bool fShown = pState->fShown;
    *pState = NOTICESTATE{};
    return fShown ? NOTICE_WITHDRAW : NOTICE_NONE;
}

static NOTICEACTION Alert(NOTICESTATE* pState, uint64_t ulShown, uint64_t ulFree, double dNow) {
    pState->fActive = 1;
    pState->fShown = 1;
    pState->fAlerted = 1;
    pState->ulAlertFree = ulFree;
    pState->ulShown = ulShown;
    pState->dAlertTime = dNow;
    pState->dUpdateTime = dNow;
    return NOTICE_ALERT;
}

static NOTICEACTION Update(NOTICESTATE* pState, uint64_t ulShown, double dNow) {
    pState->ulShown = ulShown;
    pState->dUpdateTime = dNow;
    return NOTICE_UPDATE;
}

NOTICEACTION CriticalNoticeStep(NOTICESTATE* pState, bool fEnabled, bool fSnoozed, ULONG ulLevel,
                                uint64_t ulFreeBytes, double dNow) {
    if (!fEnabled || ulLevel != WARNLEVEL_CRITICAL) return Leave(pState);
    if (fSnoozed) {
        const bool fShown = pState->fShown;
        *pState = NOTICESTATE{};
        pState->fActive = 1; // no alert until the snooze ends; then the first one
        return fShown ? NOTICE_WITHDRAW : NOTICE_NONE;
    }
    if (!pState->fAlerted) return Alert(pState, ulFreeBytes, ulFreeBytes, dNow);
    if (ulFreeBytes <= pState->ulAlertFree / 2 && dNow - pState->dAlertTime >= NOTICE_REPEAT_SECONDS)
        return Alert(pState, ulFreeBytes, ulFreeBytes, dNow);
    if (!pState->fShown) return NOTICE_NONE;
    const uint64_t ulMoved =
        ulFreeBytes > pState->ulShown ? ulFreeBytes - pState->ulShown : pState->ulShown - ulFreeBytes;
    const uint64_t ulStep = pState->ulAlertFree / 100u > 1048576u ? pState->ulAlertFree / 100u : 1048576u;
    if (ulMoved >= ulStep && dNow - pState->dUpdateTime >= NOTICE_UPDATE_SECONDS)
        return Update(pState, ulFreeBytes, dNow);
    return NOTICE_NONE;
}

uint64_t TimeLeftMinutes(double dSecondsLeft) {
    if (dSecondsLeft < 30.0) return 0;
    const uint64_t ulMinutes = static_cast<uint64_t>(std::llround(dSecondsLeft / 60.0));
    if (ulMinutes < 90) return ulMinutes;
    return 60u * static_cast<uint64_t>(std::llround(dSecondsLeft / 3600.0));
}

NOTICEACTION TrendNoticeStep(NOTICESTATE* pState, bool fEnabled, bool fSnoozed, ULONG ulLevel,
                             double dSecondsLeft, ULONG ulHorizonMinutes, double dNow) {
    const double dHorizon = 60.0 * ulHorizonMinutes;
    if (!fEnabled || ulHorizonMinutes == 0 || fSnoozed || ulLevel == WARNLEVEL_CRITICAL || dSecondsLeft < 0)
        return Leave(pState);
    if (pState->fActive && dSecondsLeft > 1.25 * dHorizon) return Leave(pState);
    const uint64_t ulMinutes = TimeLeftMinutes(dSecondsLeft);
    // The trend's notice remembers the seconds left at its last alert where the critical one
    // remembers the free space.
    const uint64_t ulSecondsLeft = static_cast<uint64_t>(dSecondsLeft);
    if (!pState->fActive) {
        if (dSecondsLeft > dHorizon) return NOTICE_NONE;
        return Alert(pState, ulMinutes, ulSecondsLeft, dNow);
    }
    // Closed by the user: back only once the time left has halved since the last alert.
    if (!pState->fShown && ulSecondsLeft <= pState->ulAlertFree / 2u)
        return Alert(pState, ulMinutes, ulSecondsLeft, dNow);
    if (pState->fShown && ulMinutes != pState->ulShown &&
        dNow - pState->dUpdateTime >= NOTICE_TREND_UPDATE_SECONDS)
        return Update(pState, ulMinutes, dNow);
    return NOTICE_NONE;
}

void NoticeClosed(NOTICESTATE* pState) {
    pState->fShown = 0;
}
