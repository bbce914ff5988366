// Drawing the display lines into the client window.
#include "paint.h"

#include <cstring>

#include "display_lines.h"

void PaintClient(HWIN hwnd, WINDATA* pWinData) {
    OPTIONSREC* pOptions = pWinData->pOptions;
    DISPLAYREC* pDisplay = pWinData->pDisplay;
    const FONTINFO* pFont = pWinData->pFontInfo;

    DISPLAYCOUNTS counts;
    char szDrives[DISPLAY_DRIVES_SIZE];
    const ULONG flDrives = pOptions->flDrives.Get();
    {
        // One cycle's counters and drives text, copied together.
        std::lock_guard<std::mutex> guard(pDisplay->lock);
        counts = {pDisplay->ulSwapBytes, pDisplay->ulSwapMaxBytes, pDisplay->ulFreeBytes,
                  pDisplay->ulFreeMinBytes};
        if (flDrives) std::memcpy(szDrives, pDisplay->szDrives, sizeof szDrives);
    }
    szDrives[sizeof szDrives - 1] = '\0';
    ComposeDisplayLines(pOptions, &counts, pDisplay->szLine1, pDisplay->szLine2);

    HwRect rc{};
    HDRAW hdraw = hwin_begin_paint(hwnd, nullptr);
    hwin_query_rect(hwnd, &rc);
    hwin_erase(hdraw, &rc);
    const LONG yLine1 = rc.top - pFont->lAscender;
    hwin_draw_text(hdraw, 0, yLine1, pDisplay->szLine1, -1);
    hwin_draw_text(hdraw, 0, yLine1 - pFont->lLineHeight, pDisplay->szLine2, -1);
    // The drives line never leaves an empty line above it.
    if (flDrives) {
        const LONG lLines = pDisplay->szLine2[0] ? 2 : 1;
        hwin_draw_text(hdraw, 0, yLine1 - lLines * pFont->lLineHeight, szDrives, -1);
    }
    hwin_end_paint(hdraw);
}
