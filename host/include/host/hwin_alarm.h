// Alarms: the X server's bell, named so that a listener can tell the kinds apart.
//
// Bells rung less than 150 ms apart would sound as one: an alarm that comes sooner after the
// last waits for its turn on a timer of the UI thread's loop, and the call returns at once.
// hwin_alarm answers 1 when the bell rang or is to ring, and 0 when it could not (a kind it
// does not know, no display, not the UI thread, or eight waiting already).
#pragma once

#include "host/hwin_types.h"

enum : int { HW_ALARM_NOTE = 1, HW_ALARM_WARNING = 2, HW_ALARM_ERROR = 3 };
// Rings the X server's bell named "note", "warning" or "error".
HOST_API int hwin_alarm(int kind);
