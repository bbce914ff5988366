// Task-list entries, and what they set on a frame's X window: its task-bar title and state.
#pragma once

#include "win_types.h"

namespace winsys {

// Brings the task-list entry's title and task-bar state onto the X window.
void frame_apply_task(HWIN frame);
// The frame was shown or hidden: the next frame_apply_task sets the task-bar state again.
void frame_task_state_changed(HWIN frame);
// A copy of the task's entry; false when there is none. `frame_own` (may be null): the entry is
// the one a frame made without HW_FRAME_NOTASKLIST gets with it, which stands for the frame on
// the screen; any other is the program's, which stays in the task bar while the frame is hidden.
bool tasklist_entry(HTASK task, HwTaskEntry* out, bool* frame_own = nullptr);
// hwin_tasklist_add, for an entry of either kind.
HTASK tasklist_add(const HwTaskEntry* entry, bool frame_own);

} // namespace winsys
