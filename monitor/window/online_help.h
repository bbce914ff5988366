// Online help, set up once, after the first paint (UM_SETUPHELP); a message box and a line on
// standard error when it cannot be.
#pragma once

#include "monitor.h"

void SetUpOnlineHelp(WINDATA* pWinData);
