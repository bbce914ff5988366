// The records of a client window as its painter reads them: the displayed defaults (both figures
// in bytes), with a drives text. Without a window (handle 0) a paint draws nothing but notes
// what it would have drawn, and an invalidation goes nowhere. Header only: the benchmarks use it
// too.
#pragma once

#include <cstdint>
#include <cstring>

#include "default_options.h"
#include "paint.h"

namespace testsupport {

struct ClientRecords {
    OPTIONSREC options = DisplayedDefaults();
    DISPLAYREC display{};
    FONTINFO font{13, 17};
    WINDATA data{};
    ClientRecords(uint64_t swapBytes, uint64_t freeBytes, const char* drives) {
        display.ulSwapBytes = display.ulSwapMaxBytes = swapBytes;
        display.ulFreeBytes = display.ulFreeMinBytes = freeBytes;
        std::strncpy(display.szDrives, drives, sizeof display.szDrives - 1);
        data.pOptions = &options;
        data.pDisplay = &display;
        data.pFontInfo = &font;
    }
    ClientRecords(const ClientRecords&) = delete; // data points into the records themselves
    ClientRecords& operator=(const ClientRecords&) = delete;
};

} // namespace testsupport
