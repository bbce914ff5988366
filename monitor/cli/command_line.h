// What the command line asks of talmo besides its switches: --help, --version, --autostart, --csv.
#pragma once

enum TALMOOPTION {
    OPT_NONE, // no option: the switches decide how the monitor starts
    OPT_HELP,
    OPT_VERSION,
    OPT_AUTOSTART_ON,
    OPT_AUTOSTART_OFF,
    OPT_AUTOSTART_BAD, // --autostart without on or off
    OPT_CSV,           // an activity log as CSV
    OPT_UNKNOWN,       // an argument that starts with a dash and is no option
    OPT_EXTRA,         // an argument beside --autostart or --csv, which take none
};

// The log that --csv reads when no file is named.
#define CSV_DEFAULT_FILE "TALMO.LOG"

// The first option among the arguments, wherever it stands, as GNU programs take them: a word
// that starts with "--" is a long option (--help, --version, --autostart, --csv, with their value
// after "=" or as the next word), one that starts with a single dash holds letters (-h is --help,
// -V is --version); "--" ends the options, and a lone "-" is no option. Every other word is a
// switch (l, p, h without a dash). "--autostart on" is also taken as "--autostart=on", and on and
// off in either case; "--csv FILE" and "--csv=FILE" name the log. *ppszArg (when not null) is the
// log for OPT_CSV (CSV_DEFAULT_FILE without one) and the word at fault for OPT_UNKNOWN and
// OPT_EXTRA. --autostart and --csv stand alone: any other word beside them is OPT_EXTRA.
TALMOOPTION ParseOption(int argc, const char* const* argv, const char** ppszArg = nullptr);
// Carries out an option other than OPT_NONE, without a display; answers the exit status (2 for
// a command line at fault, with "Try 'talmo --help'" on standard error).
int RunOption(TALMOOPTION opt, const char* pszArg = nullptr);
