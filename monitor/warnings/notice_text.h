// The words of the desktop notices: what is low, the figures as a person reads them, the time
// left.
#pragma once

#include <cstddef>
#include <cstdint>

#include "monitor.h"

#define NOTICE_SUMMARY_SIZE 96
#define NOTICE_BODY_SIZE 256

// "less than a minute", "about 1 minute", "about 6 minutes", "about 2 hours".
void TimeLeftWords(double dSecondsLeft, char* pszBuf, size_t cbBuf);
// A size as a person reads it, whatever unit the display uses: "0 bytes", "512 KB", "97 MB",
// "1.2 GB" (units of 1,024; one decimal, cut, under 10 of the unit), with the separators of
// pOptions (the country's).
void FormatReadableSize(const OPTIONSREC* pOptions, uint64_t ulBytes, char* pszBuf, size_t cbBuf);
void ComposeCriticalNotice(const OPTIONSREC* pOptions, uint64_t ulFreeBytes, uint64_t ulCriticalBytes,
                           char* pszSummary, char* pszBody);
void ComposeTrendNotice(const OPTIONSREC* pOptions, double dSecondsLeft, uint64_t ulFreeBytes,
                        uint64_t ulCriticalBytes, char* pszSummary, char* pszBody);
