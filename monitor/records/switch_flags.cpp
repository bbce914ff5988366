// Program-wide flags set from the command line before any window exists.
#include "monitor.h"

ULONG fLogging = 0;
ULONG fLoadProfile = 1;
