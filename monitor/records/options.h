// The settings record's built-in defaults.
#pragma once

#include "monitor.h"

// Sets every setting to its default; wpFrame, the reserved areas, cb and the separators stay.
void SetDefaultOptions(OPTIONSREC* pOptions);
