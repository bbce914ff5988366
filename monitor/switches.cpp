// Command-line switches.
#include "switches.h"

void ParseSwitches(int argc, const char* const* argv, SWITCHES* pSwitches) {
    pSwitches->fLogging = 0;
    pSwitches->fLoadProfile = 1;
    pSwitches->fHelp = 1;
    if (argc - 1 > 3) return;
    for (int i = 1; i < argc; i++) {
        switch (argv[i][0]) {
        case 'l':
        case 'L': pSwitches->fLogging = 1; break;
        case 'h':
        case 'H': pSwitches->fHelp = 0; break;
        case 'p':
        case 'P': pSwitches->fLoadProfile = 0; break;
        default: break;
        }
    }
}
