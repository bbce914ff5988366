// The two free-space levels, warning and critical, in bytes of a swap drive of a given size,
// and the level the free space is at, with a margin before a level is left again.
// The levels are computed here alone: the alarm, the colours, the notices, the estimate, the
// history's line and the settings dialogs all take them from these functions, which are inline
// so that the settings library, which links none of the program's code, uses the same ones.
#pragma once

#include <cstdint>

#include "extras.h"
#include "monitor.h"

enum : ULONG {
    WARNLEVEL_NONE = 0,     // above the warning level
    WARNLEVEL_WARNING = 1,  // at or below the warning level
    WARNLEVEL_CRITICAL = 2, // at or below the critical level, the free-space alarm's threshold
};

// A level in bytes: megabytes, or a per cent of ulTotalBytes (0 when the size is unknown). The
// free space is at a level when it holds no more bytes than this: 100 MB is reached at
// 104,857,600 bytes free and not at one byte more.
inline uint64_t LevelBytes(ULONG ulValue, USHORT usUnit, uint64_t ulTotalBytes) {
    if (usUnit == LEVEL_UNIT_PERCENT)
        return ulTotalBytes / 100u * ulValue + ulTotalBytes % 100u * ulValue / 100u;
    return static_cast<uint64_t>(ulValue) * 1048576u;
}

// The critical level: the alarm's threshold in megabytes of the record, or its per cent.
inline uint64_t CriticalBytes(const OPTIONSREC* pOptions, const EXTRASREC* pExtras, uint64_t ulTotalBytes) {
    if (pExtras && pExtras->usCriticalUnit == LEVEL_UNIT_PERCENT)
        return LevelBytes(pExtras->ulCriticalPercent, LEVEL_UNIT_PERCENT, ulTotalBytes);
    return LevelBytes(pOptions->ulMinFreeMB, LEVEL_UNIT_MEGABYTES, ulTotalBytes);
}

inline uint64_t WarningBytes(const EXTRASREC* pExtras, uint64_t ulTotalBytes) {
    return LevelBytes(pExtras->ulWarnLevel, pExtras->usWarnUnit, ulTotalBytes);
}

// Whether a critical level would lie above a warning level, as the settings refuse it. A
// warning level of 0 is off and bounds nothing; levels of two units are compared in bytes, and
// not at all while the swap drive's size is unknown.
inline bool CriticalAboveWarning(ULONG ulCritical, USHORT usCriticalUnit, ULONG ulWarning, USHORT usWarnUnit,
                                 uint64_t ulTotalBytes) {
    if (ulWarning == 0) return false;
    if (usCriticalUnit == usWarnUnit) return ulCritical > ulWarning;
    if (ulTotalBytes == 0) return false;
    return LevelBytes(ulCritical, usCriticalUnit, ulTotalBytes) >
           LevelBytes(ulWarning, usWarnUnit, ulTotalBytes);
}

// How far above a level the free space must rise to leave it: a tenth of it, at least 1 MB.
uint64_t LevelMargin(uint64_t ulLevelBytes);
// The level after ulLevel for this free space; a level of 0 bytes is off.
ULONG NextWarnLevel(ULONG ulLevel, uint64_t ulFreeBytes, uint64_t ulWarnBytes, uint64_t ulCriticalBytes);
