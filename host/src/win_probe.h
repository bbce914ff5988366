// What tests and test programs may look at behind the public interface.
#pragma once

#include "host/hapi.h"
#include "host/hwin.h"

// The X window of a shown frame, 0 when it has none.
HOST_API unsigned long hwin_x11_window(HWIN frame);
// Runs the calling thread's loop for up to `seconds`: handles sends, dispatches posted
// messages and FLTK events. Returns 0 when HM_QUIT came (it is consumed), else 1.
HOST_API int hwin_pump(double seconds);
// Runs the loop until `done(arg)` is true (1), `seconds` pass (0) or HM_QUIT comes (-1).
HOST_API int hwin_pump_until(int (*done)(void* arg), void* arg, double seconds);
