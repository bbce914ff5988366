// Help instances: the windows they serve, and the help requests they answer.
#pragma once

#include <cstdint>
#include <vector>

#include "help_record.h"

namespace winsys {

// The instance that serves `win`: one tied to it, to the frame of a window it is tied to, or
// to a window above it (parents, then owners). Null when there is none.
HwHelpRec* help_instance_for(HWIN win);
// The windows from `win` upwards: parents, and for a top-level window its owner.
std::vector<HWIN> help_chain(HWIN win);

// A help request that reached the default procedure of `win` (a frame, a dialog or a page):
// the help instance serving the window shows the panel, else nothing happens.
void help_request(HWIN win, uint16_t control);

} // namespace winsys
