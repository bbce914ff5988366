// When a desktop notice goes out, is updated in place, or is withdrawn: the rules of the
// critical notice (the free space at the alarm's threshold) and of the trend's notice (the
// free space expected to reach it within the horizon). Times are seconds of a monotonic clock.
//
// The critical notice:
// - first: when the free space falls to the critical level, an alert (the notice with its
//   sound);
// - update in place: while it is shown, its figures are brought up to date when the free
//   space has moved by a hundredth of what the last alert showed (at least 1 MB), at most
//   every NOTICE_UPDATE_SECONDS, silently;
// - repeat: an alert again only when the free space has fallen to half of what the last alert
//   showed (half the distance to zero) and NOTICE_REPEAT_SECONDS have passed since it, shown
//   or closed by the user;
// - close: when the free space leaves the critical level (its margin above it, warn_levels.h);
// - snooze: while snoozed, a shown notice is withdrawn and none goes out; a critical level
//   that lasts past the snooze is a first alert again.
// The trend's notice:
// - first: when the estimated time left falls to the horizon;
// - update in place: when the time left in words changes, at most every
//   NOTICE_TREND_UPDATE_SECONDS;
// - withdrawn when the trend turns (no estimate: the space rose or stopped falling), when the
//   time left grows past a quarter more than the horizon, at the critical level (the critical
//   notice speaks then), and while snoozed. Closed by the user (or taken down by the server,
//   though it is posted to stay), it comes back only when the time left has halved since its
//   last alert, or after it was withdrawn and its condition came again.
#pragma once

#include <cstdint>

#include "monitor.h"

#define NOTICE_UPDATE_SECONDS 10
#define NOTICE_REPEAT_SECONDS 600
#define NOTICE_TREND_UPDATE_SECONDS 30

enum NOTICEACTION : ULONG {
    NOTICE_NONE = 0,
    NOTICE_ALERT = 1,    // post the notice, with the sound for the critical one
    NOTICE_UPDATE = 2,   // post it again in place, silently
    NOTICE_WITHDRAW = 3, // close it
};

// One notice's memory.
struct NOTICESTATE {
    BOOL32 fActive;       // its condition holds
    BOOL32 fShown;        // posted and neither withdrawn nor closed by the user
    BOOL32 fAlerted;      // an alert went out while the condition held
    uint64_t ulAlertFree; // the free space of the last alert (the trend's: its seconds left)
    uint64_t ulShown;     // what the notice shows: free bytes, or minutes left
    double dAlertTime;
    double dUpdateTime;
};

// fEnabled: the alarm and its notices or sound are on. ulLevel: WARNLEVEL_*.
NOTICEACTION CriticalNoticeStep(NOTICESTATE* pState, bool fEnabled, bool fSnoozed, ULONG ulLevel,
                                uint64_t ulFreeBytes, double dNow);
// fEnabled: notices are on and the horizon is not 0. dSecondsLeft: the estimate, -1 for none.
NOTICEACTION TrendNoticeStep(NOTICESTATE* pState, bool fEnabled, bool fSnoozed, ULONG ulLevel,
                             double dSecondsLeft, ULONG ulHorizonMinutes, double dNow);
// The user closed the notice, or the server took it down.
void NoticeClosed(NOTICESTATE* pState);
// The minutes that the words of a time left stand for: 0 under half a minute, whole minutes
// under 90, whole hours from there.
uint64_t TimeLeftMinutes(double dSecondsLeft);
