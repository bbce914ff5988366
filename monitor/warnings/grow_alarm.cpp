// The growth alarm: a change of the swap file's size by more than 1,024,000 bytes.
#include "grow_alarm.h"

ULONG CheckGrowAlarm(uint64_t ulSize, uint64_t* pulRef) {
    if (ulSize <= GROW_ALARM_STEP - 1) return 0;
    ULONG fAlarm = 0;
    if (ulSize > *pulRef + GROW_ALARM_STEP) {
        *pulRef = ulSize;
        fAlarm = 1;
    }
    if (ulSize < *pulRef - GROW_ALARM_STEP) {
        *pulRef = ulSize;
        fAlarm = 1;
    }
    return fAlarm;
}
