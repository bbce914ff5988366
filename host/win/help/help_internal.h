// Private to the help manager: the help instance and its one help window.
#pragma once

#include <string>
#include <vector>

#include "help_library.h"
#include "host/hwin.h"

struct HwHelpRec {
    std::string path;  // the help library file
    std::string title; // of the help window
    uint16_t table = 0;
    hhelp_detail::Library library;
    std::vector<HWIN> windows; // the windows it serves (with their frames and what they own)
    HWIN frame = 0;            // the help window, made on the first request and kept
};

namespace winsys {

// The instance that serves `win`: one tied to it, to the frame of a window it is tied to, or
// to a window above it (parents, then owners). Null when there is none.
HwHelpRec* help_instance_for(HWIN win);
// The windows from `win` upwards: parents, and for a top-level window its owner.
std::vector<HWIN> help_chain(HWIN win);

// Shows `panel` in the instance's help window, making the window the first time. The frame
// `back_to` gets the focus back when the help window is closed.
void help_window_show(HwHelpRec& help, uint16_t panel, HWIN back_to);
void help_window_destroy(HwHelpRec& help);
// The text the help window shows now, as its lines read; empty when it has no window.
std::string help_window_text(const HwHelpRec& help);

} // namespace winsys
