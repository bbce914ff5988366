// Reading TALMO.LOG back: its two-line entries, line by line, with every damaged entry named.
//
// An entry is the calendar line "Fri Mar  5 09:04:07 1993" and the line " Swapper: N bytes,
// Free: N bytes", each ended by CR LF or LF alone (a last line may lack its end). A line that
// breaks the format (a weekday that is not its date's too), an entry without its second line and
// a line longer than LOG_LINE_MAX are damage: reported with the line where the entry begins, and
// skipped; the next calendar line starts anew. Empty lines are no entries and pass unreported.
#pragma once

#include <cstddef>
#include <cstdint>

// The longest line that can be part of an entry: the second line with two 20-digit counts is
// 71 characters.
#define LOG_LINE_MAX 200

struct LOGENTRY {
    int iYear, iMonth, iDay; // month 1 to 12
    int iHour, iMinute, iSecond;
    uint64_t ulSwapBytes;
    uint64_t ulFreeBytes;
    uint64_t ulLine; // where the entry begins, counted from 1
};

// What the parser hands on: an entry, or damage with the line where it begins and why.
struct LOGSINK {
    void* pvContext;
    void (*pfnEntry)(void* pvContext, const LOGENTRY* pEntry);
    void (*pfnDamage)(void* pvContext, uint64_t ulLine, const char* pszWhy);
};

// The first line of an entry (its CR or LF removed). False when it is not one, as when its
// weekday is not the one of its date.
bool ParseLogTimeLine(const char* pch, size_t cch, LOGENTRY* pEntry);
// A line that would be the first of an entry but for its weekday: true, with why in pszWhy
// ("the weekday Tue does not match 2027-01-06, a Wednesday"); false for every other line.
bool LogTimeLineWrongWeekday(const char* pch, size_t cch, char* pszWhy, size_t cbWhy);
// The second line. False when it is not one.
bool ParseLogCountsLine(const char* pch, size_t cch, LOGENTRY* pEntry);

// Lines in, entries and damage out.
struct LOGPARSER {
    LOGSINK sink;
    int iState;
    LOGENTRY pending; // a first line waiting for its second
};
void LogParserStart(LOGPARSER* pParser, const LOGSINK* pSink);
// One line without its end; fWhole is false for a line cut at LOG_LINE_MAX bytes.
void LogParserLine(LOGPARSER* pParser, const char* pch, size_t cch, bool fWhole, uint64_t ulLine);
// The end of the text: an entry still waiting for its second line is damage.
void LogParserEnd(LOGPARSER* pParser);

// Splits text into lines for the parser: fed in pieces of any size, it keeps at most
// LOG_LINE_MAX bytes of a line and counts the rest.
struct LOGLINES {
    LOGPARSER* pParser;
    uint64_t ulLine; // the line being read
    size_t cch;      // bytes of it kept
    bool fCut;       // longer than LOG_LINE_MAX
    bool fSkip;      // the first line is the rest of one cut in two: left out
    char ach[LOG_LINE_MAX + 1];
};
// fWithin: the text begins within a file, and its first line (up to the first line end) is the
// rest of a line cut in two unless the caller clears fSkip.
void LogLinesStart(LOGLINES* pLines, LOGPARSER* pParser, bool fWithin);
void LogLinesFeed(LOGLINES* pLines, const char* pch, size_t cch);
void LogLinesEnd(LOGLINES* pLines);

// Reads a log from an open descriptor, from ulOffset to its end (a start inside the file skips
// the rest of the line it falls in), checking fnStop between pieces; once it says stop, the
// reading ends without the end of the text (a line cut there is not damage). Answers 0, or the
// error number of a failed read (what was read before is handed on).
int ReadLog(int fd, uint64_t ulOffset, LOGPARSER* pParser, bool (*pfnStop)(void));

// Opens a log for reading: a regular file only (a FIFO or a device could block or never end),
// without waiting for anything. Answers the descriptor, or -1 with the reason in pszWhy and
// errno set (EINVAL for a file of another kind).
int OpenLogForReading(const char* pszPath, char* pszWhy, size_t cbWhy);
