// Drawing the display lines into the client window.
#pragma once

#include "monitor.h"

// Composes lines 1 and 2 afresh and draws them with the drives line; allocates nothing.
void PaintClient(HWIN hwnd, WINDATA* pWinData);
