// What the command line asks of talmo besides its switches: --help, --version, --autostart.
#pragma once

enum TALMOOPTION {
    OPT_NONE, // no option: the switches decide how the monitor starts
    OPT_HELP,
    OPT_VERSION,
    OPT_AUTOSTART_ON,
    OPT_AUTOSTART_OFF,
    OPT_AUTOSTART_BAD, // --autostart without on or off
};

// The first option among the arguments, wherever it stands; "--autostart on" is also taken
// as "--autostart=on", and on and off in either case.
TALMOOPTION ParseOption(int argc, const char* const* argv);
// Carries out an option other than OPT_NONE, without a display; answers the exit status.
int RunOption(TALMOOPTION opt);
