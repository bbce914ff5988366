// The Swap Areas dialog: the areas at a glance, following each measurement while it is open.
#pragma once

#include "host/hwin_types.h"

// Opens it, or brings it forward when it is open; owned by hwndClient.
void OpenSwapAreasDialog(HWIN hwndClient);
// A measurement was stored: the open dialog shows it (posted, once for several).
void SwapAreasMeasured(void);
void CloseSwapAreasDialog(void);
// The open dialog's window, 0 when it is not open.
HWIN SwapAreasDialogWindow(void);
