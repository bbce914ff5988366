// The latest picture of the swap areas, kept by the measuring thread for the UI thread.
#pragma once

#include "host/hswap.h"

// Stores a measurement's picture; any thread.
void PublishSwapState(const HsSwapState* pState);
// The latest picture and its number (0: none yet, else growing with each one stored).
unsigned long CopySwapState(HsSwapState* pState);
// Forgets the picture (a monitor that ends).
void ForgetSwapState(void);
