// Start-up tuning that follows FLTK 1.3's own start-up, so that the first paint comes sooner.
//
// Each piece takes out of the way to the first paint a wait that FLTK 1.3 (and Xft under it)
// would make there, and each depends on what FLTK does inside: the figures it is worth, measured
// with tools/footprint, are in the README (Measuring). The unit builds with FLTK 1.3 alone: a
// newer FLTK starts differently, and the tuning has to be measured again with it.
//
// Not here: the host's threads run as background threads (SCHED_BATCH, core's thread start),
// which saves a wake-up in every cycle, not at the start, and depends on the kernel, not FLTK.
// hwin_open_display calls them in this order: the preload before the connection, the atoms
// before FLTK takes the display, the display state right after.
#pragma once

#include <X11/Xlib.h>

namespace winsys {

// Starts loading the font configuration on a thread of its own, before the display opens:
// without it, the first font that Xft opens on the main thread loads it there.
void font_config_preload();
// Every font lookup waits for the load first (it returns at once when none runs).
void font_config_wait();

// Asks for the atoms that FLTK interns at its start and at a window's first show, and those of
// a frame's identity, in one batch: FLTK asks for each with a round trip of its own, and then
// finds it in Xlib's atom cache.
void x_prefetch_toolkit_atoms(Display* d);
// Asks now, while the font configuration is still loading, what the first frame's show would
// wait for later, one round trip after the other.
void x_prefetch_display_state(Display* d);

} // namespace winsys
