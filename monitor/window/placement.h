// Where the frame stands on the desktop: on all desktops, above or below other windows, as the
// system menu's check items set it and the settings beside the record keep it.
#pragma once

#include <cstdint>

#include "extras.h"

// The host's placement flags (HW_PLACE_*) for the settings.
uint32_t PlacementFlags(const EXTRASREC* pExtras);

// The settings after the check item idCommand was picked: "On all desktops" turns over, "Keep
// above others" and "Keep below others" turn over and exclude each other. False, with nothing
// changed, for any other command.
bool PickPlacementItem(EXTRASREC* pExtras, uint16_t idCommand);

// Appends a separator and the three check items to the frame's system menu, checked as the
// settings say.
void AddPlacementItems(HWIN hwndSysMenu, const EXTRASREC* pExtras);

// Asks the host to place the frame as the settings say, and checks the items to match.
void ApplyPlacement(HWIN hwndFrame, const EXTRASREC* pExtras);
