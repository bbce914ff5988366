// Dialog 600: where to put TALMO.INI.
#include "dialogs.h"
#include "resource_ids.h"

// Lays out the prompt for the directory of TALMO.INI, with y counted from the bottom: the text
// spans 84 to 128 of the 133 units, the buttons start at 8. Ok carries HW_BS_DEFAULT, which the
// prompt's "Just hit Enter" relies on.
static const HwDialogItem kItems[] = {
    {HW_CTL_STATIC, HW_ID_NONE,
     "Please enter a path to the directory where you would like TALMO's initialization file to be placed. "
     "It must be in your DPATH. Just hit Enter to default\\VEM.",
     8, 84, 252, 44, HW_WS_VISIBLE | HW_SS_WORDBREAK},
    {HW_CTL_ENTRY, IDC_INIPATH, "", 10, 62, 248, 12, HW_WS_VISIBLE | HW_WS_TABSTOP},
    {HW_CTL_STATIC, IDC_INIPATH_DISK, "", 10, 30, 248, 26, HW_WS_VISIBLE | HW_SS_WORDBREAK},
    {HW_CTL_PUSHBUTTON, DID_OK, "~Ok", 8, 8, 50, 16, HW_WS_VISIBLE | HW_WS_TABSTOP | HW_BS_DEFAULT},
    {HW_CTL_PUSHBUTTON, DID_CANCEL, "Cancel", 64, 8, 50, 16, HW_WS_VISIBLE | HW_WS_TABSTOP},
};

// The item count comes from the array's size, so it follows rows added to kItems.
const HwDialogTemplate DlgIniPath = {
    IDD_INIPATH,
    "Where to put TALMO.INI?",
    60,
    60,
    268,
    133,
    0u | HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU | HW_DS_VISIBLE,
    sizeof kItems / sizeof kItems[0],
    kItems,
};
