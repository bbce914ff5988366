// The words of the desktop notices.
#include "notice_text.h"

#include <cstdio>

#include "format.h"
#include "notice_rules.h"

// Turns the monitor's figures into the English summary and body of the critical and the trend
// notice. Each composer formats its amounts into local buffers in the unit of the free-space line
// and then prints them into the caller's text. The words for the time left come from
// TimeLeftMinutes, the count that the trend's rule compares, so the wording changes just when that
// count does. Text too long for its buffer is cut and still terminated by snprintf.
void TimeLeftWords(double dSecondsLeft, char* pszBuf, size_t cbBuf) {
    const uint64_t ulMinutes = TimeLeftMinutes(dSecondsLeft);
    if (ulMinutes == 0)
        std::snprintf(pszBuf, cbBuf, "less than a minute");
    else if (ulMinutes < 90)
        std::snprintf(pszBuf, cbBuf, "about %llu minute%s", static_cast<unsigned long long>(ulMinutes),
                      ulMinutes == 1 ? "" : "s");
    else
        std::snprintf(pszBuf, cbBuf, "about %llu hours", static_cast<unsigned long long>(ulMinutes / 60));
}

void FormatFreeAmount(const OPTIONSREC* pOptions, uint64_t ulBytes, char* pszBuf, size_t cbBuf) {
    char szNumber[FORMAT_THOUSANDS_SIZE];
    switch (pOptions->usFreeUnit) {
    case UNIT_FREE_KILOBYTES:
        // Whole kilobytes only: 1,535 bytes show as 1 KB.
        FormatThousands(szNumber, sizeof szNumber, ulBytes / 1024u, pOptions);
        std::snprintf(pszBuf, cbBuf, "%s KB", szNumber);
        break;
    case UNIT_FREE_MEGABYTES:
        FormatMegabytes(szNumber, sizeof szNumber, ulBytes, pOptions->ulFreeDecimals, pOptions);
        std::snprintf(pszBuf, cbBuf, "%s MB", szNumber);
        break;
    // Takes the bytes unit and any value outside the known ones, so the buffer is filled whatever
    // the setting holds.
    default:
        FormatThousands(szNumber, sizeof szNumber, ulBytes, pOptions);
        std::snprintf(pszBuf, cbBuf, "%s bytes", szNumber);
        break;
    }
}

// No sizes are passed: pszSummary must have room for NOTICE_SUMMARY_SIZE bytes and pszBody for
// NOTICE_BODY_SIZE.
void ComposeCriticalNotice(const OPTIONSREC* pOptions, uint64_t ulFreeBytes, uint64_t ulCriticalBytes,
                           char* pszSummary, char* pszBody) {
    char szFree[48], szLevel[48];
    FormatFreeAmount(pOptions, ulFreeBytes, szFree, sizeof szFree);
    FormatFreeAmount(pOptions, ulCriticalBytes, szLevel, sizeof szLevel);
    std::snprintf(pszSummary, NOTICE_SUMMARY_SIZE, "Swap space is running out");
    std::snprintf(pszBody, NOTICE_BODY_SIZE,
                  "%s of swap space free, at or below the alarm's threshold of %s.", szFree, szLevel);
}

void ComposeTrendNotice(const OPTIONSREC* pOptions, double dSecondsLeft, uint64_t ulFreeBytes,
                        uint64_t ulCriticalBytes, char* pszSummary, char* pszBody) {
    char szWords[32], szFree[48], szLevel[48];
    // Worded once and used in both texts, so summary and body name the same time.
    TimeLeftWords(dSecondsLeft, szWords, sizeof szWords);
    FormatFreeAmount(pOptions, ulFreeBytes, szFree, sizeof szFree);
    FormatFreeAmount(pOptions, ulCriticalBytes, szLevel, sizeof szLevel);
    std::snprintf(pszSummary, NOTICE_SUMMARY_SIZE, "Swap space may run out in %s", szWords);
    std::snprintf(pszBody, NOTICE_BODY_SIZE,
                  "%s of swap space free and falling: at the rate of the last minutes it reaches the "
                  "alarm's threshold of %s in %s.",
                  szFree, szLevel, szWords);
}
