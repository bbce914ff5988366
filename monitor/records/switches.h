// Command-line switches: up to three one-letter switches, in either case.
#pragma once

#include <cstdio>

#include "monitor.h"

struct SWITCHES {
    ULONG fLogging;     // "l": append swap size changes to the log
    ULONG fLoadProfile; // "p" clears it: start from the built-in defaults
    ULONG fHelp;        // "h" clears it: no online help
};

// Only the first character of each argument counts; with more than three arguments none does.
// The first "--", which ends the options, is passed over and not counted.
// Every argument not taken as a switch gets one line on `pfIgnored` (when not null) that names
// it and gives the switches.
void ParseSwitches(int argc, const char* const* argv, SWITCHES* pSwitches, FILE* pfIgnored = nullptr);
