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
// Whether the entry may start the program at `pszProgram` (an absolute path) by its file name:
// when the first executable of that name along `pszPathList` (a PATH value; relative folders,
// which depend on where the session starts, are passed over) is that same file. `pFound` gets
// the file PATH finds by that name, empty when none.
bool AutostartByName(const char* pszProgram, const char* pszPathList, std::string* pFound);
// The entry that starts `pszCommand`, the program's name or its absolute path. False, with the
// reason, when the command cannot be written in a desktop entry (control characters, not UTF-8).
bool AutostartEntry(const char* pszCommand, std::string* pText, const char** ppszWhy);
