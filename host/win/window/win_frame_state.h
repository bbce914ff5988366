// A frame's states: shown, hidden, minimized and restored, and its system commands.
#pragma once

#include "win_types.h"

namespace winsys {

void frame_show(HWIN frame, bool show);
void frame_minimize(HWIN frame);
void frame_restore(HWIN frame);
void frame_hide(HWIN frame);
void frame_syscommand(HWIN frame, uint32_t command);
// A frame about to leave the screen (hidden, destroyed) with the keyboard gives it to its
// owner's frame, where the user was before it: without a manager it would go nowhere.
void frame_pass_keyboard_to_owner(HWIN frame);

} // namespace winsys
