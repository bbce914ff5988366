// The words of the desktop notices.
#include "notice_text.h"

#include <cstdio>

#include "format.h"
#include "notice_rules.h"

// The wording rests on TimeLeftMinutes, the same figure TrendNoticeStep compares with the one last
// shown, so an update goes out only when these words change. With 7,000 seconds left it returns
// 120, which reads "about 2 hours". From 90 up it returns multiples of 60, so the hours are at
// least 2 and need no singular.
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

void FormatReadableSize(const OPTIONSREC* pOptions, uint64_t ulBytes, char* pszBuf, size_t cbBuf) {
    if (cbBuf == 0) return;
    static const char* const apszUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    char szNumber[FORMAT_THOUSANDS_SIZE];
    if (ulBytes < 1024u) {
        FormatThousands(szNumber, sizeof szNumber, ulBytes, pOptions);
        std::snprintf(pszBuf, cbBuf, "%s byte%s", szNumber, ulBytes == 1 ? "" : "s");
        return;
    }
    // The largest unit of which there is at least one; the amount cut, not rounded, so that a
    // free space just under a threshold never reads as the threshold.
    int iUnit = 0;
    uint64_t ulUnit = 1024u;
    // For 1,300,000,000 bytes the loop steps from KB to MB to GB and stops there, as only one
    // whole GB fits. The remainder of 226,258,176 gives a tenth of 2, so the text is "1.2 GB".
    while (iUnit + 1 < static_cast<int>(sizeof apszUnits / sizeof apszUnits[0]) &&
           ulBytes / ulUnit >= 1024u) {
        ulUnit *= 1024u;
        iUnit++;
    }
    const uint64_t ulWhole = ulBytes / ulUnit;
    // One decimal under 10 of the unit (1.2 GB), whole from there (97 MB); a decimal of 0 is
    // left out (1 GB).
    const uint64_t ulTenth = (ulBytes % ulUnit) * 10u / ulUnit; // ulUnit <= 2^60: no overflow
    // The whole part can reach 1023 (1,048,575 bytes stay in KB), so it needs the thousands
    // separator too.
    FormatThousands(szNumber, sizeof szNumber, ulWhole, pOptions);
    if (ulWhole < 10u && ulTenth != 0) {
        CHAR chDecimal = pOptions ? pOptions->chDecimal : '\0';
        // A zero character printed with %c would end the string there and lose the decimal and the
        // unit.
        if (chDecimal == '\0') chDecimal = COUNTRY_DECIMAL_DEFAULT;
        std::snprintf(pszBuf, cbBuf, "%s%c%llu %s", szNumber, chDecimal,
                      static_cast<unsigned long long>(ulTenth), apszUnits[iUnit]);
    } else {
        std::snprintf(pszBuf, cbBuf, "%s %s", szNumber, apszUnits[iUnit]);
    }
}

// The buffers' sizes are not passed: pszSummary must hold NOTICE_SUMMARY_SIZE bytes and pszBody
// NOTICE_BODY_SIZE.
void ComposeCriticalNotice(const OPTIONSREC* pOptions, uint64_t ulFreeBytes, uint64_t ulCriticalBytes,
                           char* pszSummary, char* pszBody) {
    char szFree[48], szLevel[48];
    FormatReadableSize(pOptions, ulFreeBytes, szFree, sizeof szFree);
    FormatReadableSize(pOptions, ulCriticalBytes, szLevel, sizeof szLevel);
    std::snprintf(pszSummary, NOTICE_SUMMARY_SIZE, "Swap space is running out");
    std::snprintf(pszBody, NOTICE_BODY_SIZE,
                  "%s of swap space free, at or below the alarm's threshold of %s.", szFree, szLevel);
}

// Needs the same buffer sizes as ComposeCriticalNotice. An estimate of -1 would read "less than a
// minute"; TrendNoticeStep asks for no notice on a negative one.
void ComposeTrendNotice(const OPTIONSREC* pOptions, double dSecondsLeft, uint64_t ulFreeBytes,
                        uint64_t ulCriticalBytes, char* pszSummary, char* pszBody) {
    char szWords[32], szFree[48], szLevel[48];
    TimeLeftWords(dSecondsLeft, szWords, sizeof szWords);
    FormatReadableSize(pOptions, ulFreeBytes, szFree, sizeof szFree);
    FormatReadableSize(pOptions, ulCriticalBytes, szLevel, sizeof szLevel);
    std::snprintf(pszSummary, NOTICE_SUMMARY_SIZE, "Swap space may run out in %s", szWords);
    std::snprintf(pszBody, NOTICE_BODY_SIZE,
                  "%s of swap space free and falling: at the rate of the last minutes it reaches the "
                  "alarm's threshold of %s in %s.",
                  szFree, szLevel, szWords);
}
