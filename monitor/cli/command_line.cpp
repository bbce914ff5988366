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

static TALMOOPTION AutostartOption(const char* pszValue) {
    if (pszValue && strcasecmp(pszValue, "on") == 0) return OPT_AUTOSTART_ON;
    if (pszValue && strcasecmp(pszValue, "off") == 0) return OPT_AUTOSTART_OFF;
    return OPT_AUTOSTART_BAD;
}

// A word that the option parser takes for an option: one or two dashes and more.
static bool IsOption(const char* pszArg) {
    return pszArg[0] == '-' && pszArg[1] != '\0';
}

// The option of one word (and of the next, for a value given apart): OPT_NONE when the word is
// no option. *piNext is the index of the word after the option and its value.
static TALMOOPTION OneOption(int argc, const char* const* argv, int i, int* piNext, const char** ppszArg) {
    static const char szAutostartIs[] = "--autostart=";
    static const char szCsvIs[] = "--csv=";
    const char* pszArg = argv[i];
    *piNext = i + 1;
    *ppszArg = pszArg;
    if (!IsOption(pszArg)) return OPT_NONE;
    if (pszArg[1] != '-') { // letters: the first one decides, as getopt would end there
        if (pszArg[1] == 'h') return OPT_HELP;
        if (pszArg[1] == 'V') return OPT_VERSION;
        return OPT_UNKNOWN;
    }
    if (std::strcmp(pszArg, "--help") == 0) return OPT_HELP;
    if (std::strcmp(pszArg, "--version") == 0) return OPT_VERSION;
    if (std::strcmp(pszArg, "--autostart") == 0) {
        if (i + 1 >= argc) return OPT_AUTOSTART_BAD;
        *piNext = i + 2;
        return AutostartOption(argv[i + 1]);
    }
    if (std::strncmp(pszArg, szAutostartIs, sizeof szAutostartIs - 1) == 0)
        return AutostartOption(pszArg + sizeof szAutostartIs - 1);
    if (std::strncmp(pszArg, szCsvIs, sizeof szCsvIs - 1) == 0) {
        const char* pszFile = pszArg + sizeof szCsvIs - 1;
        *ppszArg = *pszFile ? pszFile : CSV_DEFAULT_FILE;
        return OPT_CSV;
    }
    if (std::strcmp(pszArg, "--csv") == 0) {
        *ppszArg = CSV_DEFAULT_FILE;
        if (i + 1 < argc && !IsOption(argv[i + 1])) {
            if (*argv[i + 1]) *ppszArg = argv[i + 1];
            *piNext = i + 2;
        }
        return OPT_CSV;
    }
    return OPT_UNKNOWN;
}

TALMOOPTION ParseOption(int argc, const char* const* argv, const char** ppszArg) {
    const char* pszIgnored = nullptr;
    const char** ppsz = ppszArg ? ppszArg : &pszIgnored;
    int iOption = -1, iNext = 0;
    TALMOOPTION opt = OPT_NONE;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--") == 0) break;
        int iAfter = 0;
        opt = OneOption(argc, argv, i, &iAfter, ppsz);
        if (opt != OPT_NONE) {
            iOption = i;
            iNext = iAfter;
            break;
        }
    }
    if (opt != OPT_AUTOSTART_ON && opt != OPT_AUTOSTART_OFF && opt != OPT_CSV) return opt;
    // The options that do a piece of work take no switch and no second word.
    for (int i = 1; i < argc; i++) {
        if (i == iOption) i = iNext;
        if (i >= argc) break;
        *ppsz = argv[i];
        return OPT_EXTRA;
    }
    return opt;
}

// A text that did not reach standard output (a full disk, a closed pipe) is a failure.
static int Printed(const char* pszWhat) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "talmo: cannot write the %s: %s\n", pszWhat, std::strerror(errno));
    return 1;
}

#define CCH_ECHOED 40

// A command line at fault: what, then where to read more; status 2.
static int Misused(const char* pszWhat, const char* pszArg) {
    const char* pszShown = pszArg ? pszArg : "";
    size_t cch = std::strlen(pszShown);
    const bool fCut = cch > CCH_ECHOED;
    if (fCut) {
        cch = CCH_ECHOED;
        while (cch > 0 && (static_cast<unsigned char>(pszShown[cch]) & 0xC0) == 0x80)
            cch--;
    }
    std::fprintf(stderr, "talmo: %s '%.*s%s'\nTry 'talmo --help' for more information.\n", pszWhat,
                 static_cast<int>(cch), pszShown, fCut ? "..." : "");
    return 2;
}

int RunOption(TALMOOPTION opt, const char* pszArg) {
    switch (opt) {
    case OPT_HELP: std::fputs(szUsage, stdout); return Printed("help text");
    case OPT_VERSION:
        std::printf("talmo %s\n%s\n%s\n", TALMO_VERSION, TALMO_COPYRIGHT, TALMO_LICENCE);
        return Printed("version");
    case OPT_AUTOSTART_ON: return SetAutostart(true);
    case OPT_AUTOSTART_OFF: return SetAutostart(false);
    case OPT_AUTOSTART_BAD:
        std::fputs("talmo: --autostart takes on or off\nTry 'talmo --help' for more information.\n", stderr);
        return 2;
    case OPT_CSV: return PrintLogCsv(pszArg ? pszArg : CSV_DEFAULT_FILE, stdout, stderr);
    case OPT_UNKNOWN: return Misused("unrecognized option", pszArg);
    case OPT_EXTRA: return Misused("--autostart and --csv take no switch and no further word, not", pszArg);
    case OPT_NONE: break;
    }
    return 0;
}
