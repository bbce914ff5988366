// A frame's states: shown, hidden, minimized and restored, and its system commands.
#pragma once

#include "win_types.h"

namespace winsys {

void frame_show(HWIN frame, bool show);
void frame_minimize(HWIN frame);
void frame_restore(HWIN frame);
void frame_hide(HWIN frame);
void frame_syscommand(HWIN frame, uint32_t command);

} // namespace winsys
