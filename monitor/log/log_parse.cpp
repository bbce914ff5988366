// Reading TALMO.LOG back: the calendar line, the counts line, and the damage between them.
#include "log_parse.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum { PARSE_IDLE, PARSE_PENDING, PARSE_AFTER_DAMAGE };

const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Exactly cDigits digits at pch.
bool Number(const char* pch, int cDigits, int* pi) {
    int i = 0;
    for (int k = 0; k < cDigits; k++) {
        if (!Digit(pch[k])) return false;
        i = i * 10 + (pch[k] - '0');
    }
    *pi = i;
    return true;
}

int Find(const char* const* apsz, int c, const char* pch) {
    for (int i = 0; i < c; i++)
        if (std::memcmp(apsz[i], pch, 3) == 0) return i;
    return -1;
}

int DaysInMonth(int iYear, int iMonth) {
    static const int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool fLeap = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
    return iMonth == 2 && fLeap ? 29 : kDaysIn[iMonth - 1];
}

// The day of the week of a date of the Gregorian calendar, 0 for Sunday.
int DayOfWeek(int iYear, int iMonth, int iDay) {
    static const int kOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (iMonth < 3) iYear--;
    iYear += 400; // the same weekdays 400 years on, and no year below 0 to divide
    return (iYear + iYear / 4 - iYear / 100 + iYear / 400 + kOffset[iMonth - 1] + iDay) % 7;
}

// "Www Mmm dd hh:mm:ss yyyy", the day padded with a blank, into pEntry, whatever the weekday
// says; *piWeekday is the one written (0 for Sunday).
bool ParseTime(const char* pch, size_t cch, LOGENTRY* pEntry, int* piWeekday) {
    if (cch != 24 || pch[3] != ' ' || pch[7] != ' ' || pch[10] != ' ' || pch[13] != ':' || pch[16] != ':' ||
        pch[19] != ' ')
        return false;
    const int iWeekday = Find(kDays, 7, pch);
    if (iWeekday < 0) return false;
    const int iMonth = Find(kMonths, 12, pch + 4) + 1;
    int iDay, iHour, iMinute, iSecond, iYear;
    const bool fDay = pch[8] == ' ' ? Number(pch + 9, 1, &iDay) : Number(pch + 8, 2, &iDay);
    if (iMonth == 0 || !fDay || !Number(pch + 11, 2, &iHour) || !Number(pch + 14, 2, &iMinute) ||
        !Number(pch + 17, 2, &iSecond) || !Number(pch + 20, 4, &iYear))
        return false;
    // A leap second is written as :60.
    if (iDay < 1 || iDay > DaysInMonth(iYear, iMonth) || iHour > 23 || iMinute > 59 || iSecond > 60)
        return false;
    pEntry->iYear = iYear, pEntry->iMonth = iMonth, pEntry->iDay = iDay;
    pEntry->iHour = iHour, pEntry->iMinute = iMinute, pEntry->iSecond = iSecond;
    *piWeekday = iWeekday;
    return true;
}

// Digits at pch up to the first non-digit, as a 64-bit count: at least one, no overflow.
const char* Count(const char* pch, const char* pchEnd, uint64_t* pul) {
    uint64_t ul = 0;
    const char* pchFirst = pch;
    for (; pch < pchEnd && Digit(*pch); pch++) {
        const unsigned d = static_cast<unsigned>(*pch - '0');
        if (ul > (UINT64_MAX - d) / 10) return nullptr;
        ul = ul * 10 + d;
    }
    if (pch == pchFirst) return nullptr;
    *pul = ul;
    return pch;
}

const char* Literal(const char* pch, const char* pchEnd, const char* psz) {
    const size_t cch = std::strlen(psz);
    if (static_cast<size_t>(pchEnd - pch) < cch || std::memcmp(pch, psz, cch) != 0) return nullptr;
    return pch + cch;
}

void Damage(LOGPARSER* p, uint64_t ulLine, const char* pszWhy) {
    p->sink.pfnDamage(p->sink.pvContext, ulLine, pszWhy);
}

} // namespace

bool ParseLogTimeLine(const char* pch, size_t cch, LOGENTRY* pEntry) {
    LOGENTRY entry = *pEntry;
    int iWeekday = 0;
    if (!ParseTime(pch, cch, &entry, &iWeekday) ||
        iWeekday != DayOfWeek(entry.iYear, entry.iMonth, entry.iDay))
        return false;
    *pEntry = entry;
    return true;
}

bool LogTimeLineWrongWeekday(const char* pch, size_t cch, char* pszWhy, size_t cbWhy) {
    LOGENTRY entry{};
    int iWeekday = 0;
    if (!ParseTime(pch, cch, &entry, &iWeekday)) return false;
    const int iTrue = DayOfWeek(entry.iYear, entry.iMonth, entry.iDay);
    if (iWeekday == iTrue) return false;
    std::snprintf(pszWhy, cbWhy, "the weekday %s does not match %04d-%02d-%02d, a %s", kDays[iWeekday],
                  entry.iYear, entry.iMonth, entry.iDay, kDayNames[iTrue]);
    return true;
}

bool ParseLogCountsLine(const char* pch, size_t cch, LOGENTRY* pEntry) {
    const char* pchEnd = pch + cch;
    uint64_t ulSwap = 0, ulFree = 0;
    const char* p = Literal(pch, pchEnd, " Swapper: ");
    if (p) p = Count(p, pchEnd, &ulSwap);
    if (p) p = Literal(p, pchEnd, " bytes, Free: ");
    if (p) p = Count(p, pchEnd, &ulFree);
    if (p) p = Literal(p, pchEnd, " bytes");
    if (p != pchEnd) return false;
    pEntry->ulSwapBytes = ulSwap;
    pEntry->ulFreeBytes = ulFree;
    return true;
}

void LogParserStart(LOGPARSER* p, const LOGSINK* pSink) {
    *p = {};
    p->sink = *pSink;
    p->iState = PARSE_IDLE;
}

void LogParserLine(LOGPARSER* p, const char* pch, size_t cch, bool fWhole, uint64_t ulLine) {
    if (fWhole && cch == 0) return;
    LOGENTRY entry{};
    const bool fTime = fWhole && ParseLogTimeLine(pch, cch, &entry);
    // A first line but for a weekday that is not its date's: damage, with its second line.
    char szWeekday[96];
    const bool fWeekday = fWhole && !fTime && LogTimeLineWrongWeekday(pch, cch, szWeekday, sizeof szWeekday);
    if (p->iState == PARSE_PENDING) {
        if (fTime || fWeekday) {
            Damage(p, p->pending.ulLine, "an entry without its second line");
        } else if (fWhole && ParseLogCountsLine(pch, cch, &p->pending)) {
            p->sink.pfnEntry(p->sink.pvContext, &p->pending);
            p->iState = PARSE_IDLE;
            return;
        } else {
            Damage(p, p->pending.ulLine,
                   fWhole ? "the entry's second line is not \" Swapper: N bytes, Free: N bytes\""
                          : "the entry's second line is too long");
            p->iState = PARSE_IDLE;
            return;
        }
    }
    if (fTime) {
        p->pending = entry;
        p->pending.ulLine = ulLine;
        p->iState = PARSE_PENDING;
        return;
    }
    if (fWeekday) {
        Damage(p, ulLine, szWeekday);
        p->iState = PARSE_AFTER_DAMAGE;
        return;
    }
    // The second line of an entry whose first line was damaged belongs to that damage.
    if (p->iState == PARSE_AFTER_DAMAGE && cch > 0 && pch[0] == ' ') {
        p->iState = PARSE_IDLE;
        return;
    }
    Damage(p, ulLine,
           fWhole ? "not the first line of an entry, a date and time such as \"Fri Mar  5 09:04:07 1993\""
                  : "a line too long to be part of an entry");
    p->iState = PARSE_AFTER_DAMAGE;
}

void LogParserEnd(LOGPARSER* p) {
    if (p->iState == PARSE_PENDING) Damage(p, p->pending.ulLine, "an entry without its second line");
    p->iState = PARSE_IDLE;
}

void LogLinesStart(LOGLINES* pLines, LOGPARSER* pParser, bool fWithin) {
    pLines->pParser = pParser;
    pLines->ulLine = 1;
    pLines->cch = 0;
    pLines->fCut = false;
    pLines->fSkip = fWithin;
    // Text from within a file may begin with the second line of an entry whose first line lies
    // before it: that is no damage.
    if (fWithin) pParser->iState = PARSE_AFTER_DAMAGE;
}

static void EndLine(LOGLINES* l) {
    size_t cch = l->cch;
    bool fWhole = !l->fCut;
    if (fWhole && cch > 0 && l->ach[cch - 1] == '\r') cch--; // CR LF
    if (cch > LOG_LINE_MAX) fWhole = false, cch = LOG_LINE_MAX;
    if (!l->fSkip) LogParserLine(l->pParser, l->ach, cch, fWhole, l->ulLine);
    l->fSkip = false;
    l->ulLine++;
    l->cch = 0;
    l->fCut = false;
}

void LogLinesFeed(LOGLINES* l, const char* pch, size_t cch) {
    const char* pchEnd = pch + cch;
    while (pch < pchEnd) {
        const char* pchNl =
            static_cast<const char*>(std::memchr(pch, '\n', static_cast<size_t>(pchEnd - pch)));
        const size_t cchTake = static_cast<size_t>((pchNl ? pchNl : pchEnd) - pch);
        if (!l->fCut) {
            // Room for LOG_LINE_MAX characters and the CR of a CR LF.
            const size_t cchRoom = sizeof l->ach - l->cch;
            const size_t cchCopy = cchTake < cchRoom ? cchTake : cchRoom;
            std::memcpy(l->ach + l->cch, pch, cchCopy);
            l->cch += cchCopy;
            l->fCut = cchTake > cchRoom;
        }
        if (!pchNl) return;
        EndLine(l);
        pch = pchNl + 1;
    }
}

void LogLinesEnd(LOGLINES* l) {
    if (l->cch > 0 || l->fCut) EndLine(l);
    LogParserEnd(l->pParser);
}

int ReadLog(int fd, uint64_t ulOffset, LOGPARSER* pParser, bool (*pfnStop)(void)) {
    LOGLINES lines;
    LogLinesStart(&lines, pParser, ulOffset > 0);
    // A start inside the file: the byte before tells whether a line begins there.
    if (ulOffset > 0) {
        char ch = 0;
        if (pread(fd, &ch, 1, static_cast<off_t>(ulOffset - 1)) == 1 && ch == '\n') lines.fSkip = false;
    }
    const size_t cbBuf = 65536;
    char* pchBuf = static_cast<char*>(std::malloc(cbBuf));
    if (!pchBuf) return ENOMEM;
    uint64_t ulAt = ulOffset;
    int err = 0;
    bool fStopped = false;
    while (!(fStopped = pfnStop && pfnStop())) {
        const ssize_t n = pread(fd, pchBuf, cbBuf, static_cast<off_t>(ulAt));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        LogLinesFeed(&lines, pchBuf, static_cast<size_t>(n));
        ulAt += static_cast<uint64_t>(n);
    }
    std::free(pchBuf);
    // Stopped, the text has no end here: the line it stopped in is neither an entry nor damage.
    if (!fStopped) LogLinesEnd(&lines);
    return err;
}

int OpenLogForReading(const char* pszPath, char* pszWhy, size_t cbWhy) {
    const int fd = open(pszPath, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        std::snprintf(pszWhy, cbWhy, "%s", std::strerror(err));
        errno = err;
        return -1;
    }
    struct stat st;
    const char* pszNot = fstat(fd, &st) != 0    ? std::strerror(errno)
                         : S_ISDIR(st.st_mode)  ? "it is a folder"
                         : !S_ISREG(st.st_mode) ? "it is not a regular file"
                                                : nullptr;
    if (!pszNot) return fd;
    std::snprintf(pszWhy, cbWhy, "%s", pszNot);
    close(fd);
    errno = EINVAL;
    return -1;
}
