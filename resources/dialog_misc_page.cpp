// Dialog 400: the Misc page, drives line, frame controls, alarms and their warnings, task list and
// interval.
#include "dialogs.h"
#include "resource_ids.h"

constexpr uint32_t kShown = HW_WS_VISIBLE;

// Each HW_WS_GROUP starts what the arrow keys move within: the three alarm boxes are one group.
static const HwDialogItem kItems[] = {
    {HW_CTL_CHECKBOX, IDC_MISC_DRIVES, "Show all drives", 14, 142, 170, 10,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_CHECKBOX, IDC_MISC_HIDECONTROLS, "Hide frame controls", 14, 130, 170, 10,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_GROUPBOX, IDC_MISC_ALARMS, "Alarms", 6, 72, 180, 54, kShown | HW_WS_GROUP},
    {HW_CTL_CHECKBOX, IDC_MISC_GROWALARM, "When swapper.dat grows by 1Mb", 14, 104, 166, 10,
     kShown | HW_WS_TABSTOP},
    // The threshold stands on the line of its alarm, to the right, and goes with it.
    {HW_CTL_CHECKBOX, IDC_MISC_MINALARM, "When min. space reached", 14, 92, 102, 10, kShown},
    {HW_CTL_CHECKBOX, IDC_MISC_NEVERHIDE, "Never hide", 28, 80, 88, 10, kShown},
    {HW_CTL_STATIC, IDC_MISC_MINFREELABEL, "MB Free", 150, 93, 34, 8, kShown},
    {HW_CTL_SPIN, IDC_MISC_MINFREE, "", 118, 91, 30, 12,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP | HW_SPS_READONLY | HW_SPS_RIGHT},
    // Beside the alarms, below the threshold: the warnings dialog.
    {HW_CTL_PUSHBUTTON, IDC_MISC_WARNINGS, "Warnings...", 120, 76, 62, 13,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_CHECKBOX, IDC_MISC_TASKLIST, "Show on tasklist", 14, 56, 170, 10,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_STATIC, IDC_MISC_INTERVALLABEL, "Update frequency", 14, 37, 72, 8, kShown | HW_WS_GROUP},
    {HW_CTL_ENTRY, IDC_MISC_INTERVAL, "", 88, 35, 48, 12, kShown | HW_WS_TABSTOP | HW_ES_RIGHT},
    {HW_CTL_STATIC, IDC_MISC_MS, "ms.", 140, 37, 24, 8, kShown},
    {HW_CTL_PUSHBUTTON, IDC_MISC_HELP, "Help", 138, 8, 48, 14,
     kShown | HW_WS_GROUP | HW_BS_HELP | HW_BS_NOPOINTERFOCUS},
};

const HwDialogTemplate DlgMiscPage = {IDD_MISCPAGE, "", 0, 0, 0, 0, 0, sizeof kItems / sizeof kItems[0],
                                      kItems};
