// The history's earlier part from TALMO.LOG: its entries of the last day, read at start.
#include "history_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "local_time.h"

namespace {

// Fills the history store from the log's last day at start and counts what it had to leave out.
// LoadHistoryFromLog opens the log, picks the offset to read from and hands Take and Damaged to
// the parser as its sink. Both receive the one run on the loader's stack, which carries the time
// limits, the converted hour and the counts from entry to entry.
struct LOADRUN {
    HISTORY* pHistory;
    int64_t llNow;
    int64_t llLast; // the time of the entry taken last
    LOGCLOCK clock;
    LOGLOAD result;
};

void Take(void* pv, const LOGENTRY* pEntry) {
    LOADRUN* pRun = static_cast<LOADRUN*>(pv);
    const int64_t llTime = LogEntryTime(pEntry, &pRun->clock);
    // An entry stamped ahead of llNow is left out before llLast moves, so it cannot shut out the
    // entries after it. Equal times pass, as entries carry only whole seconds.
    if (llTime <= pRun->llNow - HISTORY_DAY_MS || llTime > pRun->llNow || llTime < pRun->llLast) return;
    pRun->llLast = llTime;
    HistoryAdd(pRun->pHistory, llTime, pEntry->ulSwapBytes, pEntry->ulFreeBytes);
    pRun->result.cTaken++;
}

void Damaged(void* pv, uint64_t ulLine, const char*) {
    LOADRUN* pRun = static_cast<LOADRUN*>(pv);
    if (pRun->result.cDamaged++ == 0) pRun->result.ulFirstDamage = ulLine;
}

} // namespace

int64_t LogEntryTime(const LOGENTRY* e, LOGCLOCK* pClock) {
    if (pClock->iYear != e->iYear || pClock->iMonth != e->iMonth || pClock->iDay != e->iDay ||
        pClock->iHour != e->iHour) {
        // Minute and second stay zero, so the result is the hour's start, which serves the whole
        // hour without another zone conversion.
        struct tm tm {};
        tm.tm_year = e->iYear - 1900;
        tm.tm_mon = e->iMonth - 1;
        tm.tm_mday = e->iDay;
        tm.tm_hour = e->iHour;
        tm.tm_isdst = -1; // summer time as the date had it
        *pClock = {e->iYear, e->iMonth, e->iDay, e->iHour, static_cast<int64_t>(LocalMakeTime(&tm)) * 1000};
    }
    // At 14:05:09 this adds (5 * 60 + 9) * 1000 = 309000 ms to the start of 14:00.
    return pClock->llHour + (e->iMinute * 60 + e->iSecond) * 1000LL;
}

LOGLOAD LoadHistoryFromLog(HISTORY* pHistory, const char* pszFile, int64_t llNow, bool (*pfnStop)(void)) {
    // INT64_MIN lets the first entry pass the order test.
    LOADRUN run{pHistory, llNow, INT64_MIN, {}, {}};
    char szWhy[256] = "";
    const int fd = OpenLogForReading(pszFile, szWhy, sizeof szWhy);
    if (fd < 0) {
        if (errno != ENOENT) std::fprintf(stderr, "talmo: the history cannot show %s: %s\n", pszFile, szWhy);
        return run.result;
    }
    struct stat st {};
    fstat(fd, &st);
    const uint64_t ulSize = static_cast<uint64_t>(st.st_size);
    // A log of 100 MiB is read from 36 MiB on.
    const uint64_t ulOffset = ulSize > HISTORY_LOG_TAIL ? ulSize - HISTORY_LOG_TAIL : 0;
    const LOGSINK sink = {&run, Take, Damaged};
    LOGPARSER parser;
    LogParserStart(&parser, &sink);
    const int err = ReadLog(fd, ulOffset, &parser, pfnStop);
    close(fd);
    if (err != 0)
        std::fprintf(stderr, "talmo: the history cannot show all of %s: %s\n", pszFile, std::strerror(err));
    // Lines were counted from the offset, not from the file's start, so the number would mislead.
    if (ulOffset != 0) run.result.ulFirstDamage = 0;
    const uint64_t c = run.result.cDamaged;
    const char* pszEntries = c == 1 ? "damaged entry" : "damaged entries";
    if (c > 0 && ulOffset == 0)
        std::fprintf(stderr,
                     "talmo: %s: %" PRIu64 " %s left out of the history, the first at line %" PRIu64 "\n",
                     pszFile, c, pszEntries, run.result.ulFirstDamage);
    else if (c > 0)
        std::fprintf(stderr, "talmo: %s: %" PRIu64 " %s in its last %llu MiB left out of the history\n",
                     pszFile, c, pszEntries, HISTORY_LOG_TAIL >> 20);
    return run.result;
}
