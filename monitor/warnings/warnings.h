// The warnings, on the main thread at every refresh: the level that colours the figures, the
// trend of the free space, the desktop notices and the warning sound.
#pragma once

#include <cstdint>

#include "monitor.h"

// Opens the desktop notices when they are on; events come to the client as UM_NOTICEEVENT.
void StartWarnings(HWIN hwndClient, WINDATA* pWinData);
// One refresh: the free space and the swap drive's size now, at dNow seconds of a monotonic
// clock, and the trend that the measurement thread keeps in the display record. Sets the
// display record's level (also before StartWarnings and after StopWarnings).
void CheckWarnings(WINDATA* pWinData, uint64_t ulFreeBytes, uint64_t ulTotalBytes, double dNow);
// Whether a refresh with the same figures may still act later: a notice stands, or a snooze runs.
bool WarningsWaitOnClock(const WINDATA* pWinData);
// What the user did with a notice (UM_NOTICEEVENT).
void WarningNoticeEvent(HWIN hwndClient, WINDATA* pWinData, HwParam slot, HwParam event);
// The Warnings dialog changed the settings (UM_WARNINGSCHANGED): notices on or off, a snooze.
void WarningSettingsChanged(HWIN hwndClient, WINDATA* pWinData);
// Drops the connection to the session bus without waiting; shown notices stay.
void StopWarnings(void);
// The monotonic seconds the warnings count in.
double WarningClock(void);
// Whether notices are snoozed now (wall-clock seconds since 1970).
bool WarningsSnoozed(const struct EXTRASREC* pExtras, int64_t lNow);
// Snoozes the notices until lUntil (0: no longer snoozed).
void SetWarningsSnooze(struct EXTRASREC* pExtras, int64_t lUntil);
