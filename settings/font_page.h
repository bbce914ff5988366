// The Font page's steps, and what it asks of the host as a table that tests can stand in for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/hdlg_fontdlg.h"

// The host routines the Font page calls, in the order it calls them.
struct FONTPAGEHOST {
    HDRAW (*pfnGetDraw)(HWIN win);
    uint32_t (*pfnFontDialog)(HWIN parent, HWIN owner, HwFontDialog* pfd);
    int (*pfnSetAttr)(HWIN win, uint32_t attr, const void* data, size_t cb);
    int (*pfnMessageBox)(HWIN owner, const char* text, const char* title, uint32_t style);
    void (*pfnReleaseDraw)(HDRAW draw);
};
extern const FONTPAGEHOST FontPageHost; // the host's own

// "%d.%s": the whole points of a 16.16 size, a full stop, the face name. Answers the length, or
// -1 when the text does not fit in cb bytes with its NUL (the buffer then holds no font).
int FormatFontAttribute(char* pszBuf, size_t cb, uint32_t ulPointsFixed, const char* pszFace);

// The "Font..." button: the font dialog, then the client window's font attribute; a choice
// whose name with its size is too long is refused with a message and the dialog opens again.
void ChooseFont(HWIN hwndPage, const FONTPAGEHOST* pHost);
