// Window classes: registered ones with a procedure, built-in ones with a widget factory too.
#pragma once

#include "win_types.h"

namespace winsys {

// A registered or built-in class by name; null when there is none.
const WinClass* class_find(const char* name);

// The built-in classes, named with a leading '#', which registered names cannot have.
const WinClass& frame_class();
const WinClass& titlebar_class();
const WinClass& sysmenu_class();
const WinClass& minbutton_class();

// The widget of windows of registered classes inside a widget parent.
Fl_Widget* make_client_widget(WinRec& rec);

} // namespace winsys
