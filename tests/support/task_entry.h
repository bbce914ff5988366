// A task-list entry of this process for a frame: jumpable, shown in the list or not, titled.
#pragma once

#include <unistd.h>

#include <cstdio>

#include "host/hwin.h"

namespace testsupport {

inline HwTaskEntry TaskEntry(HWIN frame, int visible, const char* title) {
    HwTaskEntry e{};
    e.frame = frame;
    e.pid = static_cast<int32_t>(getpid());
    e.visible = visible;
    e.jumpable = 1;
    std::snprintf(e.title, sizeof e.title, "%s", title);
    return e;
}

} // namespace testsupport
