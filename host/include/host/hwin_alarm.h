// Alarms: the X server's bell, named so that a listener can tell the kinds apart.
//
// hwin_alarm answers 1 when the bell rang and 0 when it could not (a kind it does not know, no
// display, not the UI thread).
#pragma once

#include "host/hwin_types.h"

enum : int { HW_ALARM_NOTE = 1, HW_ALARM_WARNING = 2, HW_ALARM_ERROR = 3 };
// Rings the X server's bell named "note", "warning" or "error".
HOST_API int hwin_alarm(int kind);
