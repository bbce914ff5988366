// The help instance's record: the library it reads, the windows it serves, its help window.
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
