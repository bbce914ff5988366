// The help manager: finding the help library, answering help requests, the F1 key.
#pragma once

#include <string>
#include <vector>

#include "host/hwin.h"

class Fl_Window;

namespace winsys {

std::string help_program_folder();
// The program's folder, the installed data folder (../share/PROGRAM beside it), then each folder
// of HELP (separated by ':' or ';').
std::vector<std::string> help_search_folders(const char* program_folder, const char* help_var);
// The path of the first `name` in the folders; empty, with the reason, when there is none.
std::string help_find_library(const char* name, const std::vector<std::string>& folders, std::string* why);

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

// A help request that reached the default procedure of `win` (a frame, a dialog or a page):
// the help instance serving the window shows the panel, else nothing happens.
void help_request(HWIN win, uint16_t control);

// F1 on a frame of ours: a help request to the window with the focus. True when it was F1.
bool help_key(Fl_Window* window);

} // namespace winsys
