// Icon 1 at further sizes, embedded at build time from the RGBA renderings in data/icons.
#pragma once

#include <cstddef>

#include "host/hwin_resources.h"

extern const HwIconImage TalmoIconSizes[];
extern const size_t TalmoIconSizeCount;
