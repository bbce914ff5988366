// talmo --csv: an activity log as CSV on standard output, without a display.
#include "log_csv.h"

#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "log_parse.h"

namespace {

struct CSVRUN {
    const char* pszFile;
    FILE* pOut;
    FILE* pErr;
};

// The errno of the first write that failed (a full disk, a closed pipe), 0 while none has: the
// reading stops there, instead of going through the rest of the log for nothing.
int g_errWrite = 0;

bool WriteFailed() {
    return g_errWrite != 0;
}

void Row(void* pv, const LOGENTRY* e) {
    const CSVRUN* pRun = static_cast<const CSVRUN*>(pv);
    if (g_errWrite != 0) return;
    if (std::fprintf(pRun->pOut, "%04d-%02d-%02dT%02d:%02d:%02d,%" PRIu64 ",%" PRIu64 "\n", e->iYear,
                     e->iMonth, e->iDay, e->iHour, e->iMinute, e->iSecond, e->ulSwapBytes,
                     e->ulFreeBytes) < 0)
        g_errWrite = errno != 0 ? errno : EIO;
}

void Skipped(void* pv, uint64_t ulLine, const char* pszWhy) {
    const CSVRUN* pRun = static_cast<const CSVRUN*>(pv);
    std::fprintf(pRun->pErr, "talmo: %s:%" PRIu64 ": %s; skipped\n", pRun->pszFile, ulLine, pszWhy);
}

} // namespace

int PrintLogCsv(const char* pszFile, FILE* pOut, FILE* pErr) {
    char szWhy[256] = "";
    const int fd = OpenLogForReading(pszFile, szWhy, sizeof szWhy);
    if (fd < 0) {
        std::fprintf(pErr, "talmo: cannot read %s: %s\n", pszFile, szWhy);
        return 1;
    }
    CSVRUN run = {pszFile, pOut, pErr};
    const LOGSINK sink = {&run, Row, Skipped};
    LOGPARSER parser;
    LogParserStart(&parser, &sink);
    g_errWrite = 0;
    if (std::fputs("time,swap_in_use_bytes,swap_free_bytes\n", pOut) < 0)
        g_errWrite = errno != 0 ? errno : EIO;
    const int err = WriteFailed() ? 0 : ReadLog(fd, 0, &parser, WriteFailed);
    close(fd);
    if (err != 0 && !WriteFailed()) {
        std::fprintf(pErr, "talmo: cannot read %s: %s\n", pszFile, std::strerror(err));
        return 1;
    }
    // Rows that did not reach their reader (a full disk, a closed pipe) are a failure.
    if (!WriteFailed() && (std::fflush(pOut) != 0 || std::ferror(pOut)))
        g_errWrite = errno != 0 ? errno : EIO;
    if (WriteFailed()) {
        std::fprintf(pErr, "talmo: cannot write the rows of %s: %s\n", pszFile, std::strerror(g_errWrite));
        return 1;
    }
    return 0;
}
