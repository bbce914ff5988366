// The words of the desktop notices: what is low, the figures in the display's unit, the time
// left.
#pragma once

#include <cstddef>
#include <cstdint>

#include "monitor.h"

#define NOTICE_SUMMARY_SIZE 96
#define NOTICE_BODY_SIZE 256

// "less than a minute", "about 1 minute", "about 6 minutes", "about 2 hours".
void TimeLeftWords(double dSecondsLeft, char* pszBuf, size_t cbBuf);
// A free space in the unit of the display's free-space line: "83,886,080 bytes", "81,920 KB",
// "80.5 MB" (with that line's decimals).
void FormatFreeAmount(const OPTIONSREC* pOptions, uint64_t ulBytes, char* pszBuf, size_t cbBuf);
void ComposeCriticalNotice(const OPTIONSREC* pOptions, uint64_t ulFreeBytes, uint64_t ulCriticalBytes,
                           char* pszSummary, char* pszBody);
void ComposeTrendNotice(const OPTIONSREC* pOptions, double dSecondsLeft, uint64_t ulFreeBytes,
                        uint64_t ulCriticalBytes, char* pszSummary, char* pszBody);
