// The F1 key: a help request to the window that has the focus, as a Help button makes one.
#pragma once

class Fl_Window;

namespace winsys {

// F1 on a frame of ours: a help request to the window with the focus. True when it was F1.
bool help_key(Fl_Window* window);

} // namespace winsys
