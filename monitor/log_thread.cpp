// The activity log: one entry in TALMO.LOG for every change of the swap file's size.
#include "log_thread.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "host/hthread.h"
#include "monitor_thread.h"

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

namespace {

// One write on a descriptor opened for appending: entries of two processes never interleave.
int AppendEntry(const char* pszEntry, size_t cch) {
    int fd = open("TALMO.LOG", O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    ssize_t n = write(fd, pszEntry, cch);
    int err = n == static_cast<ssize_t>(cch) ? 0 : (n < 0 ? errno : ENOSPC);
    if (close(fd) != 0 && err == 0) err = errno;
    return err;
}

} // namespace

void LogThread(void*) {
    bool fFailing = false;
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
            return;
        }
        if (hthr_quit_requested()) return;
        uint64_t ulSwap, ulFree;
        {
            std::lock_guard<std::mutex> guard(LoggedLock);
            ulSwap = LoggedSwapSize;
            ulFree = LoggedFreeBytes;
        }
        time_t now = time(nullptr);
        struct tm tmNow;
        localtime_r(&now, &tmNow);
        char szEntry[LOG_ENTRY_SIZE];
        size_t cch = FormatLogEntry(szEntry, sizeof szEntry, &tmNow, ulSwap, ulFree);
        int err = AppendEntry(szEntry, cch);
        // One line for each run of failures, not one per entry.
        if (err && !fFailing) std::fprintf(stderr, "talmo: cannot write TALMO.LOG: %s\n", std::strerror(err));
        fFailing = err != 0;
        hsem_event_reset(LogEvent, nullptr);
    }
}

void StopLogThread(void) {
    hsem_event_post(LogEvent);
}
