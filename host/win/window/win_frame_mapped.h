// Acting on a frame once the X server reports its window mapped.
#pragma once

#include "win_types.h"

namespace winsys {

// Calls `action` once the frame's X window is mapped: it looks once after `first_delay`, then
// waits for the server's MapNotify, giving up `checks` x `interval` seconds later; `finished`
// (may be null) is called in every case when the waiting ends, mapped or not. A window manager
// takes some requests only for windows it has mapped.
void frame_after_mapped(HWIN frame, double first_delay, double interval, int checks, void (*action)(HWIN),
                        void (*finished)(HWIN));

} // namespace winsys
