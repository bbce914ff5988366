// The free-space alarm: show the window with three beeps when the free space falls to the
// threshold, and (unless it may never hide) hide it while the free space is above it.
#pragma once

#include <cstdint>

#include "monitor.h"

enum FREEALARM : ULONG {
    FREEALARM_NONE = 0,
    FREEALARM_SHOW = 1,    // show the frame, then three warning alarms
    FREEALARM_HIDE = 2,    // hide the frame
    FREEALARM_RESTORE = 3, // show the frame that the alarm hid, quietly: it may no longer hide it
};

// The megabytes are whole (rounded down) and compared in 64 bits, so no free space wraps.
// fHiddenByAlarm: the frame is off the screen because the alarm hid it, and nothing since.
FREEALARM FreeSpaceAlarm(const OPTIONSREC* pOptions, uint64_t ulFreeBytes, bool fClientVisible,
                         bool fHiddenByAlarm);
// Without swap the alarm has nothing to watch: it only gives back a window it hid.
FREEALARM NoSwapAlarm(bool fClientVisible, bool fHiddenByAlarm);
