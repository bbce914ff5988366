// What the settings library's procedures share: the two library-wide handles and its steps.
#pragma once

#include <cstddef>
#include <cstdint>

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
// The display record, set with the two handles: the swap drive's size for levels in per cent.
extern struct DISPLAYREC* pSettingsDisplay;
// The swap drive's size now, 0 when unknown or without a display record.
uint64_t SettingsTotalBytes(void);
// Whether a critical level (a value in its unit) may be taken: false after telling the user, in
// a message box owned by hwnd, that it lies above the warning level; the focus then goes back to
// control idField, which keeps it.
bool CriticalLevelAllowed(HWIN hwnd, USHORT idField, ULONG ulCritical, USHORT usCriticalUnit, ULONG ulWarning,
                          USHORT usWarnUnit);

// Whether check box or radio button id of dialog hwnd is checked: 1 or 0.
BOOL32 IsChecked(HWIN hwnd, USHORT id);
// Checks check box or radio button id of dialog hwnd, or clears it.
void SetCheck(HWIN hwnd, USHORT id, BOOL32 fCheck);

// Builds the five pages into the notebook dialog: tab size, then page by page.
void InsertNotebookPages(HWIN hwndDlg);

// The interval text as the Misc page reads it: blanks, an optional sign, decimal digits.
LONG ParseInterval(const char* pszText);
// The interval field's text: the pause that runs for ulInterval, within INTERVAL_MS_LOWEST and
// INTERVAL_MS_HIGHEST (at most 7 characters and the NUL).
void FormatInterval(ULONG ulInterval, char* pszText, size_t cb);
// Reads entry field 412 into ulInterval, held within the bounds, shows the value taken in the
// field when it differs from what was typed, and posts UM_REFRESH.
void ApplyUpdateInterval(HWIN hwndPage, OPTIONSREC* pOptions);
