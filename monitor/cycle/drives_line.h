// The drives line: the figures a cycle measures of the chosen drives, and the text shown of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "monitor.h"

// Drive letters A: to Z:, bit n of a drive mask for the letter 'A' + n.
#define DRIVE_LETTERS 26

// What one cycle measured: bit n of flAnswered is set when drive 'A' + n was chosen and its
// free space is known; aulFreeMB[n] then holds its free megabytes.
struct DRIVEFIGURES {
    ULONG flAnswered;
    uint64_t aulFreeMB[DRIVE_LETTERS];
};

// Writes "C:812 D:45 " into pszDrives: one entry "%c:%d " for each drive that answered, in
// letter order. The cb bytes are cleared first and the text ends in a NUL within them; an
// entry that would not fit whole is left out, and a shorter one after it may still fit.
void ComposeDrivesText(const DRIVEFIGURES* pFigures, char* pszDrives, size_t cb);
