// The swap areas' moments in the program: the spill notice.
#pragma once

#include "monitor.h"

// The normal notice that swapping now goes to the slower area (when notices are on).
void PostSpillNotice(WINDATA* pWinData);
