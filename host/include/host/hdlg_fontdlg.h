// The standard font dialog: a family, one of its faces and a size, chosen with a preview.
//
// hdlg_font_dialog answers 1 when a font was chosen, 0 when the user cancelled, and
// HW_DLG_ERROR (0xFFFF) when the dialog cannot run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hdlg_modal.h"

#define HW_CLR_BLACK 0x000000u
#define HW_SYSCLR_WINDOW 0xFF000000u // the system's window background colour

struct HwFontDialog {
    const char* title;     // the dialog's title
    HDRAW screen;          // a drawing context of the screen (hwin_get_draw(HWIN_DESKTOP)):
                           // the fonts offered are those it can draw with
    char* family;          // in: the family to preselect, empty for none; out: the chosen family
    size_t family_cb;      // the size of `family`, NUL included
    uint32_t points_fixed; // in: the size to preselect (0: none); out: the chosen size in points,
                           // 16.16 fixed point (10.5 points is 0x000A8000)
    uint32_t fg, bg;       // preview colours: 0xRRGGBB, or HW_SYSCLR_WINDOW
    char face[64];         // in: with `family`, the face to preselect, empty for the family's
                           // plainest; out: the chosen face name, e.g. "DejaVu Sans Bold"
};

// Runs the standard font dialog modally, owned by `owner` (HWIN_DESKTOP for none; the owner's
// frame is disabled meanwhile), always as a top-level window whatever `parent` is: the user picks
// a family, one of its faces and a size (1 to 144 points, fractions allowed), with a preview.
// A family and a size are chosen at the start only when the request names them. By keyboard:
// Tab between the lists, the size field and the buttons, arrows in a list, typing into a list
// picks the first entry that begins with the typed text, Enter is OK and Escape Cancel. Answers
// 1 when a font was chosen (family, points_fixed and face are filled; faces whose names do not
// fit `face` are not offered), 0 when the user cancelled (nothing is changed), HW_DLG_ERROR when
// it cannot run.
HOST_API uint32_t hdlg_font_dialog(HWIN parent, HWIN owner, HwFontDialog* fd);
