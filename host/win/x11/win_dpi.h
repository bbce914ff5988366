// The display's resolution that every size drawn from a font follows: the desktop's Xft.dpi
// where it sets one, else the X server's own.
#pragma once

namespace winsys {

// Dots per inch up the screen; 96 before the display is open.
double display_dpi();
// Reads the resolution afresh (the UI thread only): the resource database the connection
// brought, then the root window's RESOURCE_MANAGER property once `watch` has run. True when it
// differs from the one in use before.
bool display_dpi_read();
// From now on a change of the root window's resource database that changes the resolution calls
// `changed` on the UI thread, after display_dpi() has taken the new one.
void display_dpi_watch(void (*changed)());

} // namespace winsys
