// The texts of the Swap Areas dialog from a picture of the swap areas.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hswap.h"

#define SWAPAREAS_LIST_SIZE 2048
#define SWAPAREAS_LINE_SIZE 160

// A size as people read it: "512 KB", "763 MB", "7.5 GB" (units of 1024).
void FormatSwapSize(uint64_t ulBytes, char* pszBuf, size_t cbBuf);

// The list (an area a line, a zram area's figures on a second line), zswap's line and the
// memory available's line.
void ComposeSwapAreasText(const HsSwapState* pState, char* pszList, size_t cbList, char* pszZswap,
                          size_t cbZswap, char* pszMemory, size_t cbMemory);
