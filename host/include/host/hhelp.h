// Online help: help instances that read a help library and answer the help requests of the
// windows they serve, in one help window each.
//
// hhelp_create answers the instance, null (with the reason) when it cannot be made; the other
// calls answer 1, or 0 when the instance or the window does not exist.
//
// A help instance reads a help library (its format: docs/help-format.md) and serves the windows
// it is tied to, their frames, and every window they own. F1 posts HM_HELP to the window with
// the focus; the default procedures pass a child's request up to its parent, and a frame's, a
// dialog's or a page's to the help manager. The manager looks that window's id up in the help
// table: the control's panel from the entry's subtable, else the entry's extended panel; a
// window without an entry gets the extended panel of the first window above it (parents, then
// owners) that has one. The panel is shown in the instance's one help window, titled
// `window_title`, which stays for the next request; Escape closes it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hwin_types.h"

struct HwHelpInit {
    uint16_t help_table; // help table id in the program's resources
    const char* window_title;
    const char* library; // help library file name, looked for beside the program, in its
                         // installed data folder (../share/PROGRAM) and along HELP
};
// Returns 0 (and the reason in `why`) when the help library cannot be found, cannot be read, is
// damaged, or lacks a panel that the help table names.
HOST_API HHELP hhelp_create(const HwHelpInit* init, char* why, size_t cb);
HOST_API int hhelp_associate(HHELP help, HWIN win);
HOST_API int hhelp_destroy(HHELP help);
