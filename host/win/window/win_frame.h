// Frame windows: their class, the parts made from their flags, and the calls of hwin_frame.h.
#pragma once

#include "win_types.h"

namespace winsys {

// The built-in class of the frames that hwin_frame_create makes.
const WinClass& frame_class();

} // namespace winsys
