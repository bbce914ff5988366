// What the command line asks of talmo besides its switches: --help, --version, --autostart, --csv.
#include "command_line.h"

#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "autostart.h"
#include "log_csv.h"
#include "usage.h"
#include "version.h"

// Parsing and running are separate steps: ParseOption scans the arguments and names one action,
// with a file for the CSV case, and RunOption carries it out and answers an exit status. A bad
// --autostart value is an action of its own, so its message comes from RunOption too. The value is
// compared without regard to case, and a missing one counts as bad.
static TALMOOPTION AutostartOption(const char* pszValue) {
    if (pszValue && strcasecmp(pszValue, "on") == 0) return OPT_AUTOSTART_ON;
    if (pszValue && strcasecmp(pszValue, "off") == 0) return OPT_AUTOSTART_OFF;
    return OPT_AUTOSTART_BAD;
}

// The first option recognised wins, so --version --help prints the version; arguments it does not
// know are passed over.
TALMOOPTION ParseOption(int argc, const char* const* argv, const char** ppszFile) {
    static const char szAutostartIs[] = "--autostart=";
    static const char szCsvIs[] = "--csv=";
    for (int i = 1; i < argc; i++) {
        const char* pszArg = argv[i];
        if (std::strcmp(pszArg, "--help") == 0) return OPT_HELP;
        if (std::strcmp(pszArg, "--version") == 0) return OPT_VERSION;
        if (std::strcmp(pszArg, "--autostart") == 0)
            return AutostartOption(i + 1 < argc ? argv[i + 1] : nullptr);
        if (std::strncmp(pszArg, szAutostartIs, sizeof szAutostartIs - 1) == 0)
            return AutostartOption(pszArg + sizeof szAutostartIs - 1);
        if (std::strcmp(pszArg, "--csv") == 0 || std::strncmp(pszArg, szCsvIs, sizeof szCsvIs - 1) == 0) {
            // Index 5 is the character after "--csv": '=' in the joined form, the NUL in the
            // separate one.
            const char* pszFile = pszArg[5] == '=' ? pszArg + sizeof szCsvIs - 1
                                  : i + 1 < argc   ? argv[i + 1]
                                                   : "";
            // A missing name and an empty one, as in "--csv=", both select the default file.
            if (ppszFile) *ppszFile = *pszFile ? pszFile : CSV_DEFAULT_FILE;
            return OPT_CSV;
        }
    }
    return OPT_NONE;
}

// A text that did not reach standard output (a full disk, a closed pipe) is a failure.
static int Printed(const char* pszWhat) {
    // The flush forces buffered text out now, while a write error can still change the exit
    // status.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "talmo: cannot write the %s: %s\n", pszWhat, std::strerror(errno));
    return 1;
}

int RunOption(TALMOOPTION opt, const char* pszFile) {
    switch (opt) {
    case OPT_HELP: std::fputs(szUsage, stdout); return Printed("help text");
    case OPT_VERSION: std::printf("talmo %s\n", TALMO_VERSION); return Printed("version");
    case OPT_AUTOSTART_ON: return SetAutostart(true);
    case OPT_AUTOSTART_OFF: return SetAutostart(false);
    case OPT_AUTOSTART_BAD:
        std::fputs("talmo: --autostart takes on or off (talmo --help tells more)\n", stderr);
        // Wrong usage answers 2, apart from the 1 of a failed write.
        return 2;
    case OPT_CSV: return PrintLogCsv(pszFile ? pszFile : CSV_DEFAULT_FILE, stdout, stderr);
    case OPT_NONE: break;
    }
    return 0;
}
