// Window classes: registered ones with a procedure, built-in ones with a widget factory too.
#pragma once

#include "win_types.h"

namespace winsys {

// A registered or built-in class by name; null when there is none. The built-in classes are
// named with a leading '#', which registered names cannot have.
const WinClass* class_find(const char* name);

} // namespace winsys
