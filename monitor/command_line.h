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
};

// The log that --csv reads when no file is named.
#define CSV_DEFAULT_FILE "TALMO.LOG"

// The first option among the arguments, wherever it stands; "--autostart on" is also taken
// as "--autostart=on", and on and off in either case. "--csv FILE" and "--csv=FILE" name the
// log in *ppszFile (CSV_DEFAULT_FILE without one).
TALMOOPTION ParseOption(int argc, const char* const* argv, const char** ppszFile = nullptr);
// Carries out an option other than OPT_NONE, without a display; answers the exit status.
int RunOption(TALMOOPTION opt, const char* pszFile = nullptr);
