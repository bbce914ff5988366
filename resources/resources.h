// The program's resource table: strings, accelerators, icon, help tables and dialog layouts.
#pragma once

#include "host/hwin_resources.h"

extern const HwResources TalmoResources;
