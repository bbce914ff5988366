// The drives line's text from one cycle's figures.
#include "drives_line.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

void ComposeDrivesText(const DRIVEFIGURES* pFigures, char* pszDrives, size_t cb) {
    std::memset(pszDrives, 0, cb);
    size_t len = 0;
    for (unsigned n = 0; n < DRIVE_LETTERS; n++) {
        if (!(pFigures->flAnswered & (1u << n))) continue;
        // The longest entry takes 24 bytes: letter, colon, 20 digits of a 64-bit number, space and
        // NUL.
        char szEntry[32];
        int cch = std::snprintf(szEntry, sizeof szEntry, "%c:%" PRIu64 " ", 'A' + n, pFigures->aulFreeMB[n]);
        // The >= keeps the last byte zero from the memset, the only terminator, as no NUL is
        // copied: "C:812 " needs cb of 7.
        if (cch <= 0 || len + static_cast<size_t>(cch) >= cb) continue;
        std::memcpy(pszDrives + len, szEntry, static_cast<size_t>(cch));
        len += static_cast<size_t>(cch);
    }
}
