// talmo --autostart on|off: an XDG autostart entry that starts this program at every login.
#pragma once

#include <string>

// Writes (fOn) or removes the entry talmo.desktop in the autostart folder, saying on standard
// output what was done and on standard error what failed; answers the exit status.
int SetAutostart(bool fOn);

// The autostart folder by the XDG rules: $XDG_CONFIG_HOME/autostart when that is an absolute
// path, else $HOME/.config/autostart (the home from the user database when HOME is not set);
// empty when no home is known.
std::string AutostartFolder(void);
// The entry that starts the program at `pszProgram` (an absolute path). False, with the reason,
// when the path cannot be written in a desktop entry (control characters, not UTF-8).
bool AutostartEntry(const char* pszProgram, std::string* pText, const char** ppszWhy);
