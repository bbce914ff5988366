// The default window procedure, and the help manager it hands help requests to.
#pragma once

#include <cstdint>

#include "win_types.h"

namespace winsys {

// The help manager lies above the window code: it answers the help requests that reach the
// default procedure of a top-level window once it has said so here (its first help instance
// does); until then they go nowhere, as they would with no instance to answer them.
using HelpHandler = void (*)(HWIN win, uint16_t control);
void default_proc_help_by(HelpHandler handler);

} // namespace winsys
