// The warnings at every refresh: the level, the trend, the notices and the sound.
#include "warnings.h"

#include <time.h>

#include <cstdio>

#include "extras.h"
#include "free_trend.h"
#include "history_store.h"
#include "host/hnotify.h"
#include "host/hwin_queue.h"
#include "notice_rules.h"
#include "notice_text.h"
#include "settings_dialogs.h"
#include "warn_levels.h"

// The notification service's slots of the two notices.
#define SLOT_CRITICAL 0
#define SLOT_TREND 1
#define SNOOZE_SECONDS 3600
#define ACTION_SNOOZE 0
#define ACTION_SETTINGS 1

namespace {

// The main thread's own state of the warnings; the trend is the measurement thread's.
struct WARNSTATE {
    NOTICESTATE critical;
    NOTICESTATE trendNotice;
    bool fNotifyOn;   // notices were on at the last change of the settings
    bool fNoSwapSaid; // that the alarm has nothing to watch was said, and there is still no swap
};
WARNSTATE* pWarn = nullptr;

void PostNotice(int iSlot, int iUrgency, const char* pszSummary, const char* pszBody) {
    HnNotice notice{};
    notice.urgency = iUrgency;
    notice.icon = "talmo";
    notice.summary = pszSummary;
    notice.body = pszBody;
    notice.stays = 1; // up while it is true: withdrawn when it no longer is, or closed by the user
    notice.actions[2 * ACTION_SNOOZE] = "snooze";
    notice.actions[2 * ACTION_SNOOZE + 1] = "Snooze 1 hour";
    notice.actions[2 * ACTION_SETTINGS] = "settings";
    notice.actions[2 * ACTION_SETTINGS + 1] = "Settings";
    hnotify_post(iSlot, &notice);
}

} // namespace

double WarningClock(void) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

bool WarningsSnoozed(const EXTRASREC* pExtras, int64_t lNow) {
    const int64_t lUntil = static_cast<int64_t>(static_cast<uint64_t>(pExtras->ulSnoozeUntilHi) << 32 |
                                                pExtras->ulSnoozeUntilLo);
    // A snooze lasts an hour from when it was set: one that ends further ahead (a damaged
    // profile, a clock put back) must not silence the notices for good.
    return lNow < lUntil && lUntil - lNow <= 2 * SNOOZE_SECONDS;
}

void SetWarningsSnooze(EXTRASREC* pExtras, int64_t lUntil) {
    const uint64_t ul = lUntil > 0 ? static_cast<uint64_t>(lUntil) : 0u;
    pExtras->ulSnoozeUntilLo = static_cast<ULONG>(ul);
    pExtras->ulSnoozeUntilHi = static_cast<ULONG>(ul >> 32);
}

void StartWarnings(HWIN hwndClient, WINDATA* pWinData) {
    if (!pWarn) pWarn = new WARNSTATE{};
    pWarn->fNotifyOn = pWinData->pExtras->fNotify != 0;
    if (pWarn->fNotifyOn) hnotify_open(hwndClient, UM_NOTICEEVENT, "Talmo", "talmo");
}

void CheckWarnings(WINDATA* pWinData, uint64_t ulFreeBytes, uint64_t ulTotalBytes, double dNow) {
    const OPTIONSREC* pOptions = pWinData->pOptions;
    const EXTRASREC* pExtras = pWinData->pExtras;
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    const uint64_t ulCritical = CriticalBytes(pOptions, pExtras, ulTotalBytes);
    const ULONG ulWasLevel = pDisplay->ulLevel;
    bool fNoSwap;
    {
        std::lock_guard<std::mutex> guard(pDisplay->lock);
        fNoSwap = pDisplay->fNoSwap != 0;
    }
    // The level is kept also without the notices: the free-space alarm follows it. Without swap
    // there is nothing to warn of; the trend starts afresh with the first area.
    pDisplay->ulLevel =
        fNoSwap ? WARNLEVEL_NONE
                : NextWarnLevel(ulWasLevel, ulFreeBytes, WarningBytes(pExtras, ulTotalBytes), ulCritical);
    if (!pWarn) return;
    // The history marks the moment the free space came down to the warning level.
    if (ulWasLevel == WARNLEVEL_NONE && pDisplay->ulLevel == WARNLEVEL_WARNING)
        HistoryMark(pWinData->pHistory, HistoryClock(), HISTMARK_WARNING);
    const bool fSnoozed = WarningsSnoozed(pExtras, time(nullptr));
    char szSummary[NOTICE_SUMMARY_SIZE], szBody[NOTICE_BODY_SIZE];

    // Said once while there is no swap, when the alarm is on to be silenced; and its end.
    if (fNoSwap && !pWarn->fNoSwapSaid && pOptions->fMinFreeAlarm) {
        std::fprintf(stderr, "talmo: there is no swap area: the free-space alarm and the critical notice "
                             "have nothing to watch until one appears\n");
        pWarn->fNoSwapSaid = true;
    } else if (!fNoSwap && pWarn->fNoSwapSaid) {
        std::fprintf(stderr, "talmo: a swap area appeared: the free-space alarm and the critical notice "
                             "watch it\n");
        pWarn->fNoSwapSaid = false;
    }
    const bool fCriticalOn = pOptions->fMinFreeAlarm && (pExtras->fNotify || pExtras->fSound) && !fNoSwap;
    switch (
        CriticalNoticeStep(&pWarn->critical, fCriticalOn, fSnoozed, pDisplay->ulLevel, ulFreeBytes, dNow)) {
    case NOTICE_ALERT:
        if (pExtras->fSound) hnotify_sound("dialog-warning", "Swap space is running out");
        [[fallthrough]];
    case NOTICE_UPDATE:
        ComposeCriticalNotice(pOptions, ulFreeBytes, ulCritical, szSummary, szBody);
        if (pExtras->fNotify) PostNotice(SLOT_CRITICAL, HN_URGENCY_CRITICAL, szSummary, szBody);
        break;
    case NOTICE_WITHDRAW: hnotify_withdraw(SLOT_CRITICAL); break;
    case NOTICE_NONE: break;
    }

    double dSlope;
    {
        std::lock_guard<std::mutex> guard(pDisplay->lock);
        dSlope = pDisplay->dTrendSlope;
    }
    const double dLeft = TrendSecondsLeft(dSlope, static_cast<double>(ulFreeBytes), ulCritical);
    switch (TrendNoticeStep(&pWarn->trendNotice, pExtras->fNotify != 0, fSnoozed, pDisplay->ulLevel, dLeft,
                            pExtras->ulHorizonMinutes, dNow)) {
    case NOTICE_ALERT: HistoryMark(pWinData->pHistory, HistoryClock(), HISTMARK_WARNING); [[fallthrough]];
    case NOTICE_UPDATE:
        ComposeTrendNotice(pOptions, dLeft, ulFreeBytes, ulCritical, szSummary, szBody);
        PostNotice(SLOT_TREND, HN_URGENCY_NORMAL, szSummary, szBody);
        break;
    case NOTICE_WITHDRAW: hnotify_withdraw(SLOT_TREND); break;
    case NOTICE_NONE: break;
    }
}

bool WarningsWaitOnClock(const WINDATA* pWinData) {
    // A notice that stands may be repeated or updated once enough time has passed; a snooze
    // ends. Without either, the same figures give the same steps at any later time.
    if (!pWarn) return false;
    return pWarn->critical.fActive || pWarn->trendNotice.fActive ||
           WarningsSnoozed(pWinData->pExtras, time(nullptr));
}

void WarningNoticeEvent(HWIN hwndClient, WINDATA* pWinData, HwParam slot, HwParam event) {
    if (!pWarn) return;
    NOTICESTATE* pState = slot == SLOT_CRITICAL ? &pWarn->critical
                          : slot == SLOT_TREND  ? &pWarn->trendNotice
                                                : nullptr;
    if (!pState) return;
    if (event == HN_EVENT_ACTION + ACTION_SNOOZE) {
        SetWarningsSnooze(pWinData->pExtras, static_cast<int64_t>(time(nullptr)) + SNOOZE_SECONDS);
        hwin_post(hwndClient, UM_REFRESH, 0, 0); // the notices go at once
    } else if (event == HN_EVENT_ACTION + ACTION_SETTINGS) {
        OpenSettingsNotebook(hwndClient, pWinData);
    } else if (event == HN_EVENT_DISMISSED || event == HN_EVENT_EXPIRED) {
        NoticeClosed(pState);
    }
}

void WarningSettingsChanged(HWIN hwndClient, WINDATA* pWinData) {
    if (!pWarn) return;
    const bool fOn = pWinData->pExtras->fNotify != 0;
    if (fOn && !pWarn->fNotifyOn) {
        // Notices turned on say what holds now, as if it had just come.
        pWarn->critical = NOTICESTATE{};
        pWarn->trendNotice = NOTICESTATE{};
        hnotify_open(hwndClient, UM_NOTICEEVENT, "Talmo", "talmo");
    } else if (!fOn && pWarn->fNotifyOn) {
        hnotify_close();
    }
    pWarn->fNotifyOn = fOn;
    hwin_post(hwndClient, UM_REFRESH, 0, 0);
}

void StopWarnings(void) {
    hnotify_close();
    delete pWarn;
    pWarn = nullptr;
}
