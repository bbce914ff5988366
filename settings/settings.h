// What the settings library's procedures share: the two library-wide handles and its steps.
#pragma once

#include <cstddef>

#include "monitor.h"
#include "talmodll.h"

// The notebook initialised last and the program's client window; set together while the
// notebook is initialised, before any page exists, and never cleared.
extern HWIN hwndSettingsDlg;
extern HWIN hwndClientWnd;

// The settings record, fetched anew from the notebook's user pointer each time it is needed.
OPTIONSREC* SettingsRecord(void);
// The settings beside the record (extras.h), set with the two handles.
extern struct EXTRASREC* pSettingsExtras;

// Builds the five pages into the notebook dialog: tab size, then page by page.
void InsertNotebookPages(HWIN hwndDlg);

// The interval text as the Misc page reads it: blanks, an optional sign, decimal digits.
LONG ParseInterval(const char* pszText);
// The interval field's text at initialisation (at most 9 characters and the NUL).
void FormatInterval(ULONG ulInterval, char* pszText, size_t cb);
// Reads entry field 412 into ulInterval and posts UM_REFRESH.
void ApplyUpdateInterval(HWIN hwndPage, OPTIONSREC* pOptions);
