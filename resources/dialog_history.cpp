// Dialog 900: the history window, how far back it shows above the plot that fills the rest;
// the user may make it larger, and the plot takes the room.
#include "dialogs.h"
#include "resource_ids.h"

constexpr uint32_t kShown = HW_WS_VISIBLE;

// The plot is a window of the program's own, made where item 904 stands.
static const HwDialogItem kItems[] = {
    {HW_CTL_RADIO, IDC_HISTORY_HOUR, "Last ~hour", 6, 137, 60, 10, kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_RADIO, IDC_HISTORY_6HOURS, "Last ~6 hours", 70, 137, 64, 10, kShown},
    {HW_CTL_RADIO, IDC_HISTORY_DAY, "Last ~24 hours", 138, 137, 72, 10, kShown},
    {HW_CTL_STATIC, IDC_HISTORY_PLOT, "", 4, 4, 220, 130, kShown | HW_WS_GROUP},
};

// Created hidden: its procedure places it on the screen and shows it.
const HwDialogTemplate DlgHistory = {
    IDD_HISTORY,
    "Talmo History",
    8,
    8,
    228,
    150,
    HW_DS_SIZEBORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU,
    sizeof kItems / sizeof kItems[0],
    kItems,
};
