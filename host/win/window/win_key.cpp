// Keys of FLTK's keyboard events as the window system sees them, and the accelerator match.
#include "win_key.h"

#include <FL/Fl.H>

namespace winsys {
namespace {

uint32_t first_utf8_char(const char* s, int len) {
    if (len <= 0 || static_cast<unsigned char>(s[0]) < 0x20) return 0;
    int n = 0;
    unsigned c = Fl::event_length() > 0 ? fl_utf8decode(s, s + len, &n) : 0;
    return c;
}

} // namespace

KeyStroke key_stroke_from_fltk() {
    KeyStroke k;
    const int key = Fl::event_key(), state = Fl::event_state();
    k.keysym = static_cast<uint32_t>(key);
    if (state & FL_CTRL) k.flags |= HW_KC_CTRL;
    if (state & FL_ALT) k.flags |= HW_KC_ALT;
    if (state & FL_SHIFT) k.flags |= HW_KC_SHIFT;
    if (key >= 'a' && key <= 'z') {
        // With Ctrl the text is a control code, so the case comes from Shift and Caps Lock.
        bool upper = ((state & FL_SHIFT) != 0) != ((state & FL_CAPS_LOCK) != 0);
        k.character = static_cast<uint32_t>(upper ? key - 'a' + 'A' : key);
    } else if (uint32_t c = first_utf8_char(Fl::event_text(), Fl::event_length())) {
        k.character = c;
    } else if (key >= 0x20 && key < 0x7F) {
        k.character = static_cast<uint32_t>(key);
    }
    if (k.character) k.flags |= HW_KC_CHAR;
    return k;
}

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
