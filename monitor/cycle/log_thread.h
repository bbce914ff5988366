// The activity log: one entry in TALMO.LOG for every change of the swap file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include "host/hthread.h"

#define LOG_ENTRY_SIZE 128

// The entry for the local time `tm`: the calendar text ("Fri Mar  5 09:04:07 1993", English
// whatever the locale), then " Swapper: N bytes, Free: N bytes", each line ended by CR LF.
// Returns its length.
size_t FormatLogEntry(char* pszBuf, size_t cb, const struct tm* ptm, uint64_t ulSwap, uint64_t ulFree);

void LogThread(void* pArg);
// Starts the log thread afresh; StopLogThread makes it end, after it has written the entry of a
// change that came before, and without writing any other.
int StartLogThread(HThread* phThread);
void StopLogThread(HThread hThread);
