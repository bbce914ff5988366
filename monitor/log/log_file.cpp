// TALMO.LOG itself: kept open between entries, one write per entry, a torn entry cut away.
#include "log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// A log that the user removed while it was open would swallow every later entry unseen; one
// moved away keeps them, as any file kept open does. fstat, unlike a look-up of the name, costs
// less than the open and close it saves.
static bool NotRemoved(const LOGFILE* pLog) {
    struct stat st;
    return fstat(pLog->fd, &st) == 0 && st.st_nlink > 0;
}

// Non-blocking, so that a FIFO without a reader cannot hold the thread; only a regular file is
// taken (EINVAL for anything else).
static int OpenLog(LOGFILE* pLog) {
    int fd = open(pLog->pszName, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return errno == ENXIO ? EINVAL : errno; // ENXIO: a FIFO that nobody reads
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return EINVAL;
    }
    pLog->fd = fd;
    return 0;
}

void CloseLogFile(LOGFILE* pLog) {
    if (pLog->fd >= 0) close(pLog->fd);
    pLog->fd = -1;
}

// One line for the first failure of a run, none for the others.
static int Failed(LOGFILE* pLog, int err, const char* pszWhy) {
    CloseLogFile(pLog);
    if (!pLog->fFailing) std::fprintf(stderr, "talmo: cannot write %s: %s\n", pLog->pszName, pszWhy);
    pLog->fFailing = true;
    return err;
}

int AppendLogEntry(LOGFILE* pLog, const char* pszEntry, size_t cch) {
    if (pLog->fd >= 0 && !NotRemoved(pLog)) CloseLogFile(pLog);
    if (pLog->fd < 0) {
        int err = OpenLog(pLog);
        if (err == EINVAL) return Failed(pLog, err, "it is not a regular file");
        if (err) return Failed(pLog, err, std::strerror(err));
    }
    ssize_t n = write(pLog->fd, pszEntry, cch);
    if (n == static_cast<ssize_t>(cch)) {
        pLog->fFailing = false;
        return 0;
    }
    if (n < 0) {
        int err = errno;
        return Failed(pLog, err, std::strerror(err));
    }
    // Cut short: the entry began n bytes before where the write left the offset.
    char szWhy[160];
    off_t end = lseek(pLog->fd, 0, SEEK_CUR);
    if (end >= n && ftruncate(pLog->fd, end - n) == 0)
        std::snprintf(szWhy, sizeof szWhy,
                      "only %zd of %zu bytes of an entry fit (is the disk full?); they were removed", n, cch);
    else
        std::snprintf(
            szWhy, sizeof szWhy,
            "only %zd of %zu bytes of an entry fit (is the disk full?), and they could not be removed: %s", n,
            cch, std::strerror(errno));
    return Failed(pLog, ENOSPC, szWhy);
}
