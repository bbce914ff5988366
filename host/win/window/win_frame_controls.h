// The frame's title bar and minimize button: child windows with reserved ids.
#pragma once

#include "win_types.h"

namespace winsys {

const WinClass& titlebar_class();
const WinClass& minbutton_class();

} // namespace winsys
