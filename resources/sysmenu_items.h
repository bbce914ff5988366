// The system menu's check items that place the frame on the desktop: their texts ('~' before the
// mnemonic) and commands, appended in this order below the program's other items.
#pragma once

#include <cstdint>

#include "resource_ids.h"

struct SYSMENUCHECKITEM {
    const char* pszText;
    uint16_t idCommand;
};

inline constexpr SYSMENUCHECKITEM aPlacementItems[] = {
    {"On all des~ktops", IDM_STICKY},
    {"Keep ~above others", IDM_ABOVE},
    {"Keep ~below others", IDM_BELOW},
};
