// The widget of windows of registered classes: paints through HM_PAINT, turns input into messages.
#pragma once

#include "win_types.h"

namespace winsys {

// The widget of windows of registered classes inside a widget parent.
Fl_Widget* make_client_widget(WinRec& rec);

} // namespace winsys
