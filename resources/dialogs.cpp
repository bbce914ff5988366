// The table of every dialog layout, looked up by id.
#include "dialogs.h"

const HwDialogTemplate* const TalmoDialogs[] = {
    &DlgSettings, &DlgAbout,   &DlgSwapPage, &DlgFreePage, &DlgMiscPage, &DlgSavePage,
    &DlgFontPage, &DlgIniPath, &DlgDrives,   &DlgWarnings, &DlgHistory,  &DlgSwapAreas,
};
const size_t TalmoDialogCount = sizeof TalmoDialogs / sizeof TalmoDialogs[0];
