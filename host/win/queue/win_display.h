// The X display's owner: whether it is open, and which thread is the UI thread.
#pragma once

namespace winsys {

bool display_open();
// The thread that opened the display: the only one that touches FLTK.
bool on_ui_thread();
// Reports on stderr and returns false when the calling thread may not touch FLTK.
bool require_ui_thread(const char* what);

// The display is open, on the calling thread, which is the UI thread from now on.
void display_opened_here();

} // namespace winsys
