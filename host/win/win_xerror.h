// The X error handlers: a failed request is reported and the program goes on; a lost
// connection ends the program in order.
#pragma once

namespace winsys {

// Installs both handlers for the process; called once the display is open (after FLTK's own).
void x_errors_install();

} // namespace winsys
