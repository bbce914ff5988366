// The activity log: one entry in TALMO.LOG for every change of the swap file's size.
#include "log_thread.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>

#include "local_time.h"
#include "log_file.h"
#include "monitor_thread.h"

namespace {

std::atomic<bool> fLogStop{false};

} // namespace

size_t FormatLogEntry(char* pszBuf, size_t cb, const struct tm* ptm, uint64_t ulSwap, uint64_t ulFree) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int n = std::snprintf(
        pszBuf, cb, "%s %s %2d %02d:%02d:%02d %d\r\n Swapper: %" PRIu64 " bytes, Free: %" PRIu64 " bytes\r\n",
        kDays[(ptm->tm_wday % 7 + 7) % 7], kMonths[(ptm->tm_mon % 12 + 12) % 12], ptm->tm_mday, ptm->tm_hour,
        ptm->tm_min, ptm->tm_sec, ptm->tm_year + 1900, ulSwap, ulFree);
    if (n < 0) return 0;
    return static_cast<size_t>(n) < cb ? static_cast<size_t>(n) : cb - 1;
}

static void WriteEntry(LOGFILE* pLog, uint64_t ulSwap, uint64_t ulFree) {
    time_t now = time(nullptr);
    struct tm tmNow;
    LocalCalendar(now, &tmNow);
    char szEntry[LOG_ENTRY_SIZE];
    size_t cch = FormatLogEntry(szEntry, sizeof szEntry, &tmNow, ulSwap, ulFree);
    AppendLogEntry(pLog, szEntry, cch);
}

// The event is reset as soon as the thread wakes, so a change during a write wakes it again;
// the count of changes tells a wake-up with news from one without (a stop, or a change whose
// values the last entry already read), and only news is written.
void LogThread(void*) {
    LOGFILE log = LOGFILE_INIT("TALMO.LOG");
    uint64_t ulWritten = 0;
    for (;;) {
        if (hsem_event_wait(LogEvent, HSEM_WAIT_FOREVER) != 0) {
            // The event could not be made: the host has said why when it was not another copy.
            if (LogEventError == HSEM_ERR_DUPLICATE_NAME)
                std::fprintf(stderr,
                             "talmo: another running copy keeps the activity log; this copy does not log\n");
            else if (LogEventError == HSEM_ERR_NAME_FOLDER)
                std::fprintf(stderr, "talmo: the activity log's event has no folder for its name (see "
                                     "above); this copy does not log\n");
            else
                std::fprintf(stderr,
                             "talmo: the activity log's event cannot be made (error %d); this copy "
                             "does not log\n",
                             LogEventError);
            break;
        }
        hsem_event_reset(LogEvent, nullptr);
        uint64_t ulSwap, ulFree, ulChanges;
        {
            std::lock_guard<std::mutex> guard(LoggedLock);
            ulSwap = LoggedSwapSize;
            ulFree = LoggedFreeBytes;
            ulChanges = LoggedChanges;
        }
        if (ulChanges != ulWritten) {
            ulWritten = ulChanges;
            WriteEntry(&log, ulSwap, ulFree);
        }
        if (fLogStop.load()) break;
    }
    CloseLogFile(&log);
}

int StartLogThread(HThread* phThread) {
    fLogStop.store(false);
    return hthr_start(LogThread, nullptr, 16384, phThread);
}

void StopLogThread(HThread hThread) {
    fLogStop.store(true);
    hsem_event_post(LogEvent);
    hthr_join(hThread);
}
