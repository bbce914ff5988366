// Creating and destroying windows, shared by the public calls and the frame code.
#pragma once

#include <memory>

#include "win_types.h"

namespace winsys {

struct CreateArgs {
    HWIN parent = HWIN_DESKTOP;
    const WinClass* cls = nullptr;
    const char* text = "";
    uint32_t style = 0;
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    HWIN owner = 0;
    uint16_t id = 0;
    void* create_data = nullptr;
    std::unique_ptr<FrameState> frame; // frames only
};

HWIN window_create(CreateArgs args);

// Reports a failed call on stderr: "PROGRAM: what: why".
void report_failure(const char* what, const char* why);

// The frame that a window belongs to (itself for a frame), 0 for none.
HWIN frame_of(HWIN win);

} // namespace winsys
