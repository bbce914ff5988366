// The warning and critical levels and the level the free space is at.
#include "warn_levels.h"

// Chooses the warning level so that it does not flicker around a threshold: a 100 MB level is
// entered at 100 MB free but left only above 110 MB. A level of 0 is off.
uint64_t LevelMargin(uint64_t ulLevelBytes) {
    const uint64_t ulTenth = ulLevelBytes / 10u;
    return ulTenth > 1048576u ? ulTenth : 1048576u;
}

static bool Within(uint64_t ulFree, uint64_t ulLevel, bool fThere) {
    if (ulLevel == 0) return false;
    // The subtraction cannot wrap: it is reached only when ulFree is above ulLevel.
    return ulFree <= ulLevel || (fThere && ulFree - ulLevel <= LevelMargin(ulLevel));
}

ULONG NextWarnLevel(ULONG ulLevel, uint64_t ulFreeBytes, uint64_t ulWarnBytes, uint64_t ulCriticalBytes) {
    if (Within(ulFreeBytes, ulCriticalBytes, ulLevel == WARNLEVEL_CRITICAL)) return WARNLEVEL_CRITICAL;
    if (Within(ulFreeBytes, ulWarnBytes, ulLevel != WARNLEVEL_NONE)) return WARNLEVEL_WARNING;
    return WARNLEVEL_NONE;
}
