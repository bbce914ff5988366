// The X display and the FLTK side of waiting: which thread is the UI thread, and its fd watch.
#pragma once

#include "win_types.h"

namespace winsys {

bool display_open();
// The thread that opened the display: the only one that touches FLTK.
bool on_ui_thread();
// Reports on stderr and returns false when the calling thread may not touch FLTK.
bool require_ui_thread(const char* what);

// One wait of FLTK until an X event, a timer or the watched queue fd, whatever is shown.
void fltk_wait();
// Handles what FLTK has now (X events, due timers, the queue fd) without waiting.
void fltk_poll();
void fltk_watch_queue(Queue& q);
void fltk_unwatch_queue(Queue& q);
// Frees the widgets whose deletion was deferred.
void fltk_collect_widgets();

} // namespace winsys
