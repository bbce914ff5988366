// The dialog layouts of the program's resources.
#pragma once

#include "host/hdlg_layout.h"

extern const HwDialogTemplate DlgSettings;  // 100: the settings notebook
extern const HwDialogTemplate DlgAbout;     // 102: the about box
extern const HwDialogTemplate DlgSwapPage;  // 200: the Swapper page
extern const HwDialogTemplate DlgFreePage;  // 300: the Free page
extern const HwDialogTemplate DlgMiscPage;  // 400: the Misc page
extern const HwDialogTemplate DlgSavePage;  // 500: the Save page
extern const HwDialogTemplate DlgFontPage;  // 550: the Font page
extern const HwDialogTemplate DlgIniPath;   // 600: where to put TALMO.INI
extern const HwDialogTemplate DlgDrives;    // 700: the drive selection
extern const HwDialogTemplate DlgWarnings;  // 800: the warnings
extern const HwDialogTemplate DlgHistory;   // 900: the history window
extern const HwDialogTemplate DlgSwapAreas; // 950: the swap areas

extern const HwDialogTemplate* const TalmoDialogs[];
extern const size_t TalmoDialogCount;
