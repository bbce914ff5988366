// Drawing the display lines into the client window.
#include "paint.h"

#include <cstring>

#include "display_lines.h"
#include "host/hwin_font.h"
#include "host/hwin_paint.h"
#include "warn_levels.h"

// The figures' colours at the warning and critical levels: an amber and a red that keep a
// contrast of at least 4.5 to 1 on the window's white.
#define COLOR_FIGURES 0x000000u
#define COLOR_WARNING 0xA66300u
#define COLOR_CRITICAL 0xC00000u

// What a paint draws: lines 1 and 2, the drives line (empty when none is shown) and the font
// attribute in effect.
struct SCREEN {
    CHAR szLine1[DISPLAY_LINE_SIZE];
    CHAR szLine2[DISPLAY_LINE_SIZE];
    CHAR szDrives[DISPLAY_DRIVES_SIZE];
    CHAR szFont[SHOWN_FONT_SIZE];
};

// Composes what a paint draws now; the lines over what the last paint composed, as the next
// paint composes them.
static void ComposeNow(HWIN hwnd, WINDATA* pWinData, SCREEN* pScreen) {
    OPTIONSREC* pOptions = pWinData->pOptions;
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    std::memcpy(pScreen->szLine1, pDisplay->szLine1, sizeof pScreen->szLine1);
    std::memcpy(pScreen->szLine2, pDisplay->szLine2, sizeof pScreen->szLine2);
    DISPLAYCOUNTS counts;
    const ULONG flDrives = pOptions->flDrives.Get();
    {
        // One cycle's counters and drives text, copied together.
        std::lock_guard<std::mutex> guard(pDisplay->lock);
        counts = {pDisplay->ulSwapBytes, pDisplay->ulSwapMaxBytes, pDisplay->ulFreeBytes,
                  pDisplay->ulFreeMinBytes, pDisplay->fNoSwap != 0};
        if (flDrives) std::memcpy(pScreen->szDrives, pDisplay->szDrives, sizeof pScreen->szDrives);
    }
    if (!flDrives) pScreen->szDrives[0] = '\0';
    pScreen->szDrives[sizeof pScreen->szDrives - 1] = '\0';
    ComposeDisplayLines(pOptions, &counts, pScreen->szLine1, pScreen->szLine2);
    std::memset(pScreen->szFont, 0, sizeof pScreen->szFont);
    hwin_query_attr(hwnd, HW_ATTR_FONT, 0, pScreen->szFont, sizeof pScreen->szFont - 1);
}

// Whether the whole window shows it already.
static bool Shown(const WINDATA* pWinData, const SCREEN* pScreen) {
    const DISPLAYREC* pDisplay = pWinData->pDisplay;
    const SHOWNREC* pShown = &pDisplay->shown;
    return pShown->fPainted && std::strcmp(pScreen->szLine1, pDisplay->szLine1) == 0 &&
           std::strcmp(pScreen->szLine2, pDisplay->szLine2) == 0 &&
           std::strcmp(pScreen->szDrives, pShown->szDrives) == 0 &&
           std::strcmp(pScreen->szFont, pShown->szFont) == 0 &&
           pShown->lAscender == pWinData->pFontInfo->lAscender &&
           pShown->lLineHeight == pWinData->pFontInfo->lLineHeight && pShown->ulLevel == pDisplay->ulLevel;
}

void PaintClient(HWIN hwnd, WINDATA* pWinData) {
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    SHOWNREC* pShown = &pDisplay->shown;
    const FONTINFO* pFont = pWinData->pFontInfo;
    SCREEN screen;
    ComposeNow(hwnd, pWinData, &screen);
    // A paint that no refresh asked for may be an exposure of a part of the window: drawing new
    // figures there leaves the old ones elsewhere, so the next refresh repaints it all.
    pShown->fPainted = Shown(pWinData, &screen) || pShown->fAsked;
    pShown->fAsked = 0;
    std::memcpy(pDisplay->szLine1, screen.szLine1, sizeof pDisplay->szLine1);
    std::memcpy(pDisplay->szLine2, screen.szLine2, sizeof pDisplay->szLine2);
    std::memcpy(pShown->szDrives, screen.szDrives, sizeof pShown->szDrives);
    std::memcpy(pShown->szFont, screen.szFont, sizeof pShown->szFont);
    pShown->lAscender = pFont->lAscender;
    pShown->lLineHeight = pFont->lLineHeight;
    pShown->ulLevel = pDisplay->ulLevel;

    HwRect rc{};
    HDRAW hdraw = hwin_begin_paint(hwnd, nullptr);
    hwin_query_rect(hwnd, &rc);
    hwin_erase(hdraw, &rc);
    const LONG yLine1 = rc.top - pFont->lAscender;
    hwin_set_color(hdraw, pShown->ulLevel == WARNLEVEL_CRITICAL  ? COLOR_CRITICAL
                          : pShown->ulLevel == WARNLEVEL_WARNING ? COLOR_WARNING
                                                                 : COLOR_FIGURES);
    hwin_draw_text(hdraw, 0, yLine1, pDisplay->szLine1, -1);
    hwin_draw_text(hdraw, 0, yLine1 - pFont->lLineHeight, pDisplay->szLine2, -1);
    hwin_set_color(hdraw, COLOR_FIGURES);
    // The drives line never leaves an empty line above it.
    if (pShown->szDrives[0]) {
        const LONG lLines = pDisplay->szLine2[0] ? 2 : 1;
        hwin_draw_text(hdraw, 0, yLine1 - lLines * pFont->lLineHeight, pShown->szDrives, -1);
    }
    hwin_end_paint(hdraw);
}

bool RefreshClient(HWIN hwnd, WINDATA* pWinData) {
    SCREEN screen;
    ComposeNow(hwnd, pWinData, &screen);
    if (Shown(pWinData, &screen)) return false;
    pWinData->pDisplay->shown.fAsked = 1;
    hwin_invalidate(hwnd, 0);
    return true;
}
