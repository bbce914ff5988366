// Dialog 100: the settings notebook, one notebook control over the whole dialog.
#include "dialogs.h"
#include "resource_ids.h"

static const HwDialogItem kItems[] = {
    {HW_CTL_NOTEBOOK, IDC_NOTEBOOK, "", 0, 0, 250, 187,
     HW_WS_VISIBLE | HW_WS_GROUP | HW_WS_TABSTOP | HW_NBS_TABSRIGHT},
};

// Created hidden: its procedure shows it once the pages are in.
const HwDialogTemplate DlgSettings = {
    IDD_SETTINGS,
    "TALMO Settings",
    86,
    29,
    250,
    187,
    HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU,
    sizeof kItems / sizeof kItems[0],
    kItems,
};
