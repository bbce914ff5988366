// The Font page: the host's font dialog, and the chosen font for the client window.
#include "font_page.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/hdlg_msgbox.h"
#include "host/hwin_font.h"
#include "host/hwin_paint.h"
#include "settings.h"

// The face name and the NUL fill the 32 bytes of szFont at most.
#define CB_FONTATTR sizeof(OPTIONSREC::szFont)

const FONTPAGEHOST FontPageHost = {hwin_get_draw, hdlg_font_dialog, hwin_set_attr, hwin_message_box,
                                   hwin_release_draw};

// A font whose name with its size does not fit szFont could not be saved: say so rather than
// cut it, with what does not fit.
static void TooLong(HWIN hwndPage, const HwFontDialog* pfd, const FONTPAGEHOST* pHost) {
    const int iPoints = static_cast<int16_t>(pfd->points_fixed >> 16);
    char szAttr[96], szText[512];
    const int cch = std::snprintf(szAttr, sizeof szAttr, "%d.%s", iPoints, pfd->face);
    std::snprintf(szText, sizeof szText,
                  "The font \"%s\" at %d points cannot be kept in TALMO.INI: the name with its size, \"%s\", "
                  "has %d characters, and TALMO.INI keeps %zu. Choose a smaller size or another font.",
                  pfd->face, iPoints, szAttr, cch, CB_FONTATTR - 1);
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
    while (pHost->pfnFontDialog(HWIN_DESKTOP, hwndPage, &fd) == 1) {
        char szAttr[CB_FONTATTR];
        const int cch = FormatFontAttribute(szAttr, sizeof szAttr, fd.points_fixed, fd.face);
        if (cch >= 0) {
            pHost->pfnSetAttr(hwndClientWnd, HW_ATTR_FONT, szAttr, static_cast<size_t>(cch) + 1);
            break;
        }
        // Straight back to the dialog, which shows the refused choice: a smaller size may do.
        TooLong(hwndPage, &fd, pHost);
    }
    pHost->pfnReleaseDraw(fd.screen);
}

// The font of the numbers, its name drawn in it: no larger than 24 points, so that the name
// fits the page.
#define MAX_SAMPLE_POINTS 24

static void ShowCurrentFont(HWIN hwndPage) {
    char szAttr[CB_FONTATTR + 1] = "";
    if (const OPTIONSREC* pOptions = SettingsRecord())
        std::memcpy(szAttr, pOptions->szFont, strnlen(pOptions->szFont, CB_FONTATTR));
    if (!szAttr[0]) std::snprintf(szAttr, sizeof szAttr, "%s", HW_DEFAULT_FONT);
    char* pszDot = nullptr;
    const long lPoints = std::strtol(szAttr, &pszDot, 10);
    const char* pszFace = *pszDot == '.' ? pszDot + 1 : szAttr;
    char szText[96], szSample[64];
    std::snprintf(szText, sizeof szText, "%s, %ld points", pszFace, lPoints);
    std::snprintf(szSample, sizeof szSample, "%ld.%s", std::clamp(lPoints, 1L, long{MAX_SAMPLE_POINTS}),
                  pszFace);
    const HWIN hwndSample = hdlg_item(hwndPage, IDC_FONT_SAMPLE);
    hwin_set_attr(hwndSample, HW_ATTR_FONT, szSample, std::strlen(szSample) + 1);
    hwin_set_text(hwndSample, szText);
}

HwResult FONTDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG:
        hdlg_default_proc(hwnd, msg, mp1, mp2);
        ShowCurrentFont(hwnd);
        return 0;
    case HM_COMMAND:
        if (static_cast<USHORT>(mp1 & 0xFFFF) == DID_OK) {
            ChooseFont(hwnd, &FontPageHost);
            ShowCurrentFont(hwnd); // the client window has taken the font, or kept its own
        }
        return 0;
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}
