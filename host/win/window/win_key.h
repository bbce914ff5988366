// Keys as the window system sees them, and the accelerator match.
#pragma once

#include <cstdint>

#include "host/hwin.h"

namespace winsys {

struct KeyStroke {
    uint32_t flags = 0;     // HW_KC_*
    uint32_t character = 0; // the character as typed, case included, with Ctrl ignored
    uint32_t keysym = 0;
};

// The key of FLTK's current keyboard event.
KeyStroke key_stroke_from_fltk();

// The command of the first entry of `table` that the key matches, or -1.
int accel_match(const HwAccelTable& table, const KeyStroke& key);

} // namespace winsys
