// The client window: the program's hub on the main thread.
#pragma once

#include "monitor.h"

HwResult ClientWndProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2);

// Copies the client window's own font attribute (not inherited) into szFont, NUL-terminated.
void QueryOwnFont(HWIN hwndClient, CHAR* pszFont);

// Measures the client window's current font into FONTINFO.
void MeasureFont(HWIN hwndClient, FONTINFO* pFontInfo);
