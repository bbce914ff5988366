// The two free-space levels, warning and critical, in bytes of a swap drive of a given size,
// and the level the free space is at, with a margin before a level is left again.
#pragma once

#include <cstdint>

#include "extras.h"
#include "monitor.h"

enum : ULONG {
    WARNLEVEL_NONE = 0,     // above the warning level
    WARNLEVEL_WARNING = 1,  // at or below the warning level
    WARNLEVEL_CRITICAL = 2, // at or below the critical level, the free-space alarm's threshold
};

// A level in bytes: megabytes, or a per cent of ulTotalBytes (0 when the size is unknown).
uint64_t LevelBytes(ULONG ulValue, USHORT usUnit, uint64_t ulTotalBytes);
// The critical level: the alarm's threshold in megabytes of the record, or its per cent.
uint64_t CriticalBytes(const OPTIONSREC* pOptions, const EXTRASREC* pExtras, uint64_t ulTotalBytes);
uint64_t WarningBytes(const EXTRASREC* pExtras, uint64_t ulTotalBytes);
// How far above a level the free space must rise to leave it: a tenth of it, at least 1 MB.
uint64_t LevelMargin(uint64_t ulLevelBytes);
// The level after ulLevel for this free space; a level of 0 bytes is off.
ULONG NextWarnLevel(ULONG ulLevel, uint64_t ulFreeBytes, uint64_t ulWarnBytes, uint64_t ulCriticalBytes);
