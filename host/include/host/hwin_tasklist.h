// The task list: an entry a frame, with the title task bars show and whether they show it.
//
// Like every call of the window system, a call here answers 0 (no task) when it could do
// nothing: no such entry; else 1 or the task.
#pragma once

#include <cstdint>

#include "host/hwin_types.h"

struct HwTaskEntry {
    HWIN frame;
    int32_t pid;
    int visible;  // shown in the task bar
    int jumpable; // the user can switch to it
    char title[60];
};
HOST_API HTASK hwin_tasklist_add(const HwTaskEntry* entry);
HOST_API HTASK hwin_tasklist_find(HWIN frame, int32_t pid);
HOST_API int hwin_tasklist_change(HTASK task, const HwTaskEntry* entry);
HOST_API int hwin_tasklist_remove(HTASK task);
