// The history window "Talmo History": the plot of the last hour, 6 hours or 24 hours.
#pragma once

#include "monitor.h"

// Opens it, modeless, owned by the client window; one already open is brought forward instead.
void OpenHistoryWindow(HWIN hwndClient, WINDATA* pWinData);
// A refresh reached the client window: an open plot is drawn again when what it shows changes,
// and only then, after the refresh has been answered.
void HistoryMeasured(void);
// The client window goes: the history window, which reads its records, goes first.
void CloseHistoryWindow(void);
