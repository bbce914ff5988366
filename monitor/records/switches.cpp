// Command-line switches.
#include "switches.h"

#include <cstring>

// Turns the command line into three flags. ParseSwitches sets the defaults, finds the first "--",
// checks the argument count, then lets the first character of each remaining argument change one
// flag. What it does not take goes to ReportIgnored when a stream was given.
#define MAX_SWITCHES 3

#define CCH_ECHOED 40

// The argument as it was typed, cut to a readable length (between two UTF-8 characters).
static void ReportIgnored(FILE* pf, const char* pszArg, const char* pszWhy) {
    size_t cch = std::strlen(pszArg);
    const bool fCut = cch > CCH_ECHOED;
    if (fCut) {
        cch = CCH_ECHOED;
        // A byte of the form 10xxxxxx continues a UTF-8 character. With a two-byte character at
        // bytes 39 and 40, the cut moves from 40 to 39 and drops it whole.
        while (cch > 0 && (static_cast<unsigned char>(pszArg[cch]) & 0xC0) == 0x80)
            cch--;
    }
    std::fprintf(pf, "talmo: \"%.*s%s\" is ignored: %s; the switches are l, p and h, without a dash\n",
                 static_cast<int>(cch), pszArg, fCut ? "..." : "", pszWhy);
}

void ParseSwitches(int argc, const char* const* argv, SWITCHES* pSwitches, FILE* pfIgnored) {
    pSwitches->fLogging = 0;
    pSwitches->fLoadProfile = 1;
    pSwitches->fHelp = 1;
    // The first "--" ends the options (command_line.h) and is no argument of its own.
    int iEnd = 0;
    for (int i = 1; i < argc && !iEnd; i++)
        if (std::strcmp(argv[i], "--") == 0) iEnd = i;
    // "l p h --" has argc 5: 5 - 1 - 1 = 3, so all three switches count.
    if (argc - 1 - (iEnd ? 1 : 0) > MAX_SWITCHES) {
        for (int i = 1; pfIgnored && i < argc; i++)
            if (i != iEnd) ReportIgnored(pfIgnored, argv[i], "with more than three arguments none is taken");
        return;
    }
    for (int i = 1; i < argc; i++) {
        if (i == iEnd) continue;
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
