// The growth alarm: a change of the swap file's size by more than 1,024,000 bytes.
#pragma once

#include <cstdint>

#include "monitor.h"

#define GROW_ALARM_STEP 1024000u

// Moves the alarm reference *pulRef when the size has left the band around it and returns 1
// then (the alarm is due when it is switched on). Sizes below GROW_ALARM_STEP are not tested.
// The sums wrap around, so a first size of exactly GROW_ALARM_STEP also counts as a change.
ULONG CheckGrowAlarm(uint64_t ulSize, uint64_t* pulRef);
