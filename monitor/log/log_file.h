// TALMO.LOG itself: kept open between entries, one write per entry, a torn entry cut away.
#pragma once

#include <cstddef>

struct LOGFILE {
    const char* pszName; // the file, relative to the current directory when it is opened
    int fd;              // -1 while closed: the next entry opens it
    bool fFailing;       // the last entry failed and its run of failures was reported
};

#define LOGFILE_INIT(name)                                                                                   \
    { name, -1, false }

// Appends one entry with one write on a descriptor opened for appending, so that entries of two
// processes never interleave. The file stays open for the next entry, unless the entry failed or
// the file was removed meanwhile: then it is opened again next time. A write cut short (a full disk) is cut
// back to where the entry began, so the file holds whole entries only. The first failure of a run is reported
// on standard error. Answers 0 or the error number.
int AppendLogEntry(LOGFILE* pLog, const char* pszEntry, size_t cch);
void CloseLogFile(LOGFILE* pLog);
