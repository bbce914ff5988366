// Command-line switches.
#include "switches.h"

#include <cstring>

// Turns up to three arguments into flags by their first character, starting from the defaults.
// Here "--" is an argument like the others: it counts towards the limit and is reported as no
// switch.
#define MAX_SWITCHES 3

// The argument as it was typed, cut to a readable length.
static void ReportIgnored(FILE* pf, const char* pszArg, const char* pszWhy) {
    // The precision counts bytes: 40 are printed whole, and from 41 on the dots follow.
    std::fprintf(pf, "talmo: \"%.40s%s\" is ignored: %s; the switches are l, p and h, without a dash\n",
                 pszArg, std::strlen(pszArg) > 40 ? "..." : "", pszWhy);
}

void ParseSwitches(int argc, const char* const* argv, SWITCHES* pSwitches, FILE* pfIgnored) {
    pSwitches->fLogging = 0;
    pSwitches->fLoadProfile = 1;
    pSwitches->fHelp = 1;
    // argc includes the program's name, so argc 4 still passes; with 5 the defaults stand.
    if (argc - 1 > MAX_SWITCHES) {
        for (int i = 1; pfIgnored && i < argc; i++)
            ReportIgnored(pfIgnored, argv[i], "with more than three arguments none is taken");
        return;
    }
    for (int i = 1; i < argc; i++) {
        switch (argv[i][0]) {
        case 'l':
        case 'L': pSwitches->fLogging = 1; break;
        case 'h':
        case 'H': pSwitches->fHelp = 0; break;
        case 'p':
        case 'P': pSwitches->fLoadProfile = 0; break;
        default:
            if (pfIgnored)
                ReportIgnored(pfIgnored, argv[i], argv[i][0] ? "it is not a switch" : "it is empty");
            break;
        }
    }
}
