// The Font page: the host's font dialog, and the chosen font for the client window.
#include "font_page.h"

#include <cstdio>

#include "host/hdlg_msgbox.h"
#include "host/hwin_font.h"
#include "host/hwin_paint.h"
#include "settings.h"

// The face name and the NUL fill the 32 bytes of szFont at most.
#define CB_FONTATTR sizeof(OPTIONSREC::szFont)

const FONTPAGEHOST FontPageHost = {hwin_get_draw, hdlg_font_dialog, hwin_set_attr, hwin_message_box,
                                   hwin_release_draw};

// A font whose name does not fit szFont could not be saved: say so rather than cut it.
static void TooLong(HWIN hwndPage, const HwFontDialog* pfd, const FONTPAGEHOST* pHost) {
    char szText[200];
    std::snprintf(szText, sizeof szText,
                  "The font \"%s\" cannot be used: its name is too long to be kept in TALMO.INI. "
                  "Please choose another font.",
                  pfd->face);
    pHost->pfnMessageBox(hwndPage, szText, "Font", HW_MB_OK | HW_MB_ERROR | HW_MB_MOVEABLE);
}

void ChooseFont(HWIN hwndPage, const FONTPAGEHOST* pHost) {
    char szFamily[CB_FONTATTR] = "";
    HwFontDialog fd{};
    fd.title = "Select a font";
    fd.screen = pHost->pfnGetDraw(HWIN_DESKTOP);
    fd.family = szFamily;
    fd.family_cb = sizeof szFamily;
    fd.points_fixed = 0; // no size preselected, nor a face: the main window's font is not offered
    fd.fg = HW_CLR_BLACK;
    fd.bg = HW_SYSCLR_WINDOW;
    if (pHost->pfnFontDialog(HWIN_DESKTOP, hwndPage, &fd) == 1) {
        const int cch = FormatFontAttribute(szFamily, sizeof szFamily, fd.points_fixed, fd.face);
        if (cch < 0)
            TooLong(hwndPage, &fd, pHost);
        else
            pHost->pfnSetAttr(hwndClientWnd, HW_ATTR_FONT, szFamily, static_cast<size_t>(cch) + 1);
    }
    pHost->pfnReleaseDraw(fd.screen);
}

HwResult FONTDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG: hdlg_default_proc(hwnd, msg, mp1, mp2); return 0;
    case HM_COMMAND:
        if (static_cast<USHORT>(mp1 & 0xFFFF) == DID_OK) ChooseFont(hwnd, &FontPageHost);
        return 0;
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}
