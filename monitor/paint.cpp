// Drawing the display lines into the client window.
#include "paint.h"

#include <cstring>

#include "display_lines.h"

// What a paint draws now: lines 1 and 2 composed over the text they hold, the drives line (empty
// when none is shown) and the font attribute in effect.
static void ComposeScreen(HWIN hwnd, WINDATA* pWinData, char* pszLine1, char* pszLine2, char* pszDrives,
                          char* pszFont) {
    OPTIONSREC* pOptions = pWinData->pOptions;
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    DISPLAYCOUNTS counts;
    const ULONG flDrives = pOptions->flDrives.Get();
    {
        // One cycle's counters and drives text, copied together.
        std::lock_guard<std::mutex> guard(pDisplay->lock);
        counts = {pDisplay->ulSwapBytes, pDisplay->ulSwapMaxBytes, pDisplay->ulFreeBytes,
                  pDisplay->ulFreeMinBytes};
        if (flDrives) std::memcpy(pszDrives, pDisplay->szDrives, DISPLAY_DRIVES_SIZE);
    }
    if (!flDrives) pszDrives[0] = '\0';
    pszDrives[DISPLAY_DRIVES_SIZE - 1] = '\0';
    ComposeDisplayLines(pOptions, &counts, pszLine1, pszLine2);
    std::memset(pszFont, 0, SHOWN_FONT_SIZE);
    hwin_query_attr(hwnd, HW_ATTR_FONT, 0, pszFont, SHOWN_FONT_SIZE - 1);
}

void PaintClient(HWIN hwnd, WINDATA* pWinData) {
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    SHOWNREC* pShown = &pDisplay->shown;
    const FONTINFO* pFont = pWinData->pFontInfo;
    ComposeScreen(hwnd, pWinData, pDisplay->szLine1, pDisplay->szLine2, pShown->szDrives, pShown->szFont);
    pShown->lAscender = pFont->lAscender;
    pShown->lLineHeight = pFont->lLineHeight;
    pShown->fPainted = 1;

    HwRect rc{};
    HDRAW hdraw = hwin_begin_paint(hwnd, nullptr);
    hwin_query_rect(hwnd, &rc);
    hwin_erase(hdraw, &rc);
    const LONG yLine1 = rc.top - pFont->lAscender;
    hwin_draw_text(hdraw, 0, yLine1, pDisplay->szLine1, -1);
    hwin_draw_text(hdraw, 0, yLine1 - pFont->lLineHeight, pDisplay->szLine2, -1);
    // The drives line never leaves an empty line above it.
    if (pShown->szDrives[0]) {
        const LONG lLines = pDisplay->szLine2[0] ? 2 : 1;
        hwin_draw_text(hdraw, 0, yLine1 - lLines * pFont->lLineHeight, pShown->szDrives, -1);
    }
    hwin_end_paint(hdraw);
}

bool PaintWouldChange(HWIN hwnd, WINDATA* pWinData) {
    const DISPLAYREC* pDisplay = pWinData->pDisplay;
    const SHOWNREC* pShown = &pDisplay->shown;
    char szLine1[DISPLAY_LINE_SIZE], szLine2[DISPLAY_LINE_SIZE];
    char szDrives[DISPLAY_DRIVES_SIZE], szFont[SHOWN_FONT_SIZE];
    // Composed over what the last paint composed, as the next paint will compose.
    std::memcpy(szLine1, pDisplay->szLine1, sizeof szLine1);
    std::memcpy(szLine2, pDisplay->szLine2, sizeof szLine2);
    ComposeScreen(hwnd, pWinData, szLine1, szLine2, szDrives, szFont);
    return !pShown->fPainted || std::strcmp(szLine1, pDisplay->szLine1) != 0 ||
           std::strcmp(szLine2, pDisplay->szLine2) != 0 || std::strcmp(szDrives, pShown->szDrives) != 0 ||
           std::strcmp(szFont, pShown->szFont) != 0 || pShown->lAscender != pWinData->pFontInfo->lAscender ||
           pShown->lLineHeight != pWinData->pFontInfo->lLineHeight;
}
