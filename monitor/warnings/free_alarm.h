// The free-space alarm: show the window with three beeps when the free space falls to the
// critical level, and (unless it may never hide) hide it while the free space is above it.
#pragma once

#include <cstdint>

#include "monitor.h"

enum FREEALARM : ULONG {
    FREEALARM_NONE = 0,
    FREEALARM_SHOW = 1,    // show the frame, then three warning alarms
    FREEALARM_HIDE = 2,    // hide the frame
    FREEALARM_RESTORE = 3, // show the frame that the alarm hid, quietly: it may no longer hide it
};

// FREEALARMSTATE, what the alarm keeps from one refresh to the next: monitor.h.

// One refresh: fCritical is whether the free space is at the critical level (the warnings'
// level, warn_levels.h), so the alarm, the colours and the notices agree. A frame that the
// user brings back while the space is plentiful (from the task bar) stays on the screen until
// the user hides it or the free space reaches the critical level. *pState follows the action.
FREEALARM FreeSpaceAlarm(const OPTIONSREC* pOptions, FREEALARMSTATE* pState, bool fCritical,
                         bool fClientVisible);
// Without swap the alarm has nothing to watch: it only gives back a window it hid.
FREEALARM NoSwapAlarm(FREEALARMSTATE* pState, bool fClientVisible);
