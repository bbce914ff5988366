// The X error handlers: a failed request is reported and the program goes on; a lost
// connection ends the program in order.
#pragma once

namespace winsys {

// Installs both handlers for the process, once FLTK has taken the display.
void x_errors_install();

} // namespace winsys
