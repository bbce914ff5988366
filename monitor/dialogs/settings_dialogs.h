// The dialogs of the settings library that the client window opens: the notebook and the about box.
#pragma once

#include "monitor.h"

// The settings notebook, modeless; a notebook already open is brought forward instead.
void OpenSettingsNotebook(HWIN hwndClient, WINDATA* pWinData);
// The client window changed the record itself: an open notebook shows it again.
void SettingsChangedOutside(void);
// The notebook has been destroyed (UM_NOTEBOOKCLOSED).
void SettingsNotebookClosed(void);
// The client window goes: the notebook, which edits its records, goes first.
void CloseSettingsNotebook(void);
// The about box, modal: returns when it is closed.
void RunAboutBox(HWIN hwndClient);
