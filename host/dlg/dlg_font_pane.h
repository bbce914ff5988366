// The inside of the font dialog: lists of families, styles and sizes, a preview, OK and Cancel.
#pragma once

#include <string>
#include <vector>

#include "dlg_font_list.h"
#include "host/hdlg.h"
#include "win_types.h"

namespace winsys {

// One run of the dialog: the request, what it offers, and how it ended.
struct FontDialogRun {
    const HwFontDialog* request = nullptr;
    std::vector<FontFamily> families;
    bool done = false;
    uint32_t result = 0; // 1: chosen, 0: cancelled
    std::string family, face;
    uint32_t points_fixed = 0;
};

// The class of the dialog frame's client window; HM_CREATE brings the run (p1).
const WinClass& font_pane_class();
// Gives the keyboard to the family list.
void font_pane_focus(HWIN client);
// The size the pane wants in its font (the one its frame gives it), in pixels.
void font_pane_size(const ResolvedFont& font, int* cx, int* cy);
// The font the pane is drawn in to fit within cx by cy pixels: the default font where it fits,
// else the largest smaller size of it that does, down to the least readable one.
std::string font_pane_fitting_font(int cx, int cy);

} // namespace winsys
