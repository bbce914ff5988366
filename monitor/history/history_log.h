// The history's earlier part from TALMO.LOG: its entries of the last day, read at start.
#pragma once

#include <cstdint>

#include "history_store.h"
#include "log_parse.h"

// At most this much of the log's end is read: a day of entries at ten a second takes about 60 MB.
#define HISTORY_LOG_TAIL (64ull << 20)

// The entry's local time in milliseconds since 1970, as the clock of this machine reads it now;
// *pllHourBase and the key beside it remember the last hour converted, which most entries share.
struct LOGCLOCK {
    int iYear, iMonth, iDay, iHour; // the hour converted last; iYear 0 for none
    int64_t llHour;                 // its start
};
int64_t LogEntryTime(const LOGENTRY* pEntry, LOGCLOCK* pClock);

// What loading found: the entries taken into the store, and those left out as damaged.
struct LOGLOAD {
    uint64_t cTaken;
    uint64_t cDamaged;
    uint64_t ulFirstDamage; // the line of the first damage, 0 when unknown (the reading began
                            // inside the file)
};

// Adds to the store, in the order of the file, the entries from the day before llNow up to
// llNow, each later than the one before (an entry of a clock set back or ahead is left out).
// Stops early when pfnStop says so. A missing log adds nothing; another failure to read it and
// any damage are one line on standard error each.
LOGLOAD LoadHistoryFromLog(HISTORY* pHistory, const char* pszFile, int64_t llNow, bool (*pfnStop)(void));
