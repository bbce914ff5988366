// The help tables of the program's resources: which panel answers a request.
#pragma once

#include <cstdint>
#include <vector>

#include "host/hwin.h"

namespace winsys {

// The panel that answers a help request about control `control` of the window whose id is
// chain[0], where chain holds the ids of that window and then of the windows above it (parents,
// then owners). The window's own entry in help table `table` gives the control's panel from its
// subtable, else the entry's extended panel; a window without an entry gets the extended panel
// of the first window above it that has one. 0 when none has.
uint16_t help_panel_for(const HwResources* res, uint16_t table, const std::vector<uint16_t>& chain,
                        uint16_t control);
// Every panel that help table `table` names, each once, in order; false when the program has no
// such table.
bool help_table_panels(const HwResources* res, uint16_t table, std::vector<uint16_t>* panels);

} // namespace winsys
