// The accelerator match: a character with its modifiers to a command.
#include "win_key.h"

namespace winsys {

int accel_match(const HwAccelTable& table, const KeyStroke& key) {
    const bool ctrl = key.flags & HW_KC_CTRL, alt = key.flags & HW_KC_ALT, shift = key.flags & HW_KC_SHIFT;
    for (uint16_t i = 0; i < table.count; ++i) {
        const HwAccel& e = table.entries[i];
        if (((e.flags & HW_AF_CONTROL) != 0) != ctrl || ((e.flags & HW_AF_ALT) != 0) != alt) continue;
        if (e.flags & HW_AF_CHAR) {
            // Shift is part of the character itself ('S'), so it is only checked when asked for.
            if (!(key.flags & HW_KC_CHAR) || key.character != e.key) continue;
            if ((e.flags & HW_AF_SHIFT) && !shift) continue;
        } else {
            if (key.keysym != e.key || ((e.flags & HW_AF_SHIFT) != 0) != shift) continue;
        }
        return e.command;
    }
    return -1;
}

} // namespace winsys
