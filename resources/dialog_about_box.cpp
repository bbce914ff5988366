// Dialog 102: the about box, the program's icon, its version and what it does.
#include "dialogs.h"
#include "resource_ids.h"

constexpr uint32_t kText = HW_WS_VISIBLE;

// The OK button comes first, so that it is the item found by its id (the icon shares id 1).
static const HwDialogItem kItems[] = {
    {HW_CTL_PUSHBUTTON, DID_OK, "OK", 97, 8, 50, 14,
     HW_WS_VISIBLE | HW_WS_TABSTOP | HW_WS_GROUP | HW_BS_DEFAULT},
    {HW_CTL_STATIC, IDC_ABOUT_ICON, "#1", 8, 94, 24, 22, HW_WS_VISIBLE | HW_WS_GROUP | HW_SS_ICON},
    {HW_CTL_STATIC, HW_ID_NONE, "Version 2.00", 40, 101, 196, 8, kText},
    {HW_CTL_STATIC, HW_ID_NONE, "Shows size of swapper.dat / bytes left on swap disk.", 8, 76, 228, 8, kText},
    {HW_CTL_STATIC, HW_ID_NONE, "Use Ctl+s to save the current size and position.", 8, 65, 228, 8, kText},
    {HW_CTL_STATIC, HW_ID_NONE, "Size and position are saved in TALMO.INI.", 8, 54, 228, 8, kText},
    {HW_CTL_STATIC, HW_ID_NONE, "Delete this file if you do not want to keep the data.", 8, 43, 228, 8,
     kText},
};

const HwDialogTemplate DlgAbout = {
    IDD_ABOUT,
    "TALMO",
    80,
    44,
    244,
    124,
    HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU | HW_DS_VISIBLE,
    sizeof kItems / sizeof kItems[0],
    kItems,
};
