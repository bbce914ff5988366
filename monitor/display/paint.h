// Drawing the display lines into the client window.
#pragma once

#include "monitor.h"

// Composes lines 1 and 2 afresh and draws them with the drives line; notes what it drew in the
// display record's shown record. Allocates nothing.
void PaintClient(HWIN hwnd, WINDATA* pWinData);
// Invalidates the client window when a paint now would draw other lines, another drives text or
// another font than the screen shows; true when it did. Composes without changing the record.
bool RefreshClient(HWIN hwnd, WINDATA* pWinData);
