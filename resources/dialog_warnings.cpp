// Dialog 800: the warnings, their two levels and the horizon, the notices, the sound, the snooze.
#include "dialogs.h"
#include "resource_ids.h"

namespace {

// Lays out the warnings dialog as constant data: a flat array of controls, and a template that
// points to it and is listed in TalmoDialogs under IDD_WARNINGS. Positions count up from the
// bottom edge, so the buttons at y 8 are the lowest row and the Levels box at y 100 the highest.
// Array order matters as well, since a group runs from one HW_WS_GROUP item to the next.
constexpr uint32_t kShown = HW_WS_VISIBLE;
// HW_WS_GROUP here ends the group before the spin button; the percent button after it starts
// another, so the arrow keys stay within one level's two units.
constexpr uint32_t kSpin = kShown | HW_WS_GROUP | HW_WS_TABSTOP | HW_SPS_RIGHT;

// A level's row: its label, its spin button, then its unit buttons, a group of their own.
const HwDialogItem kItems[] = {
    {HW_CTL_GROUPBOX, IDC_WARN_LEVELS, "Levels", 6, 100, 234, 62, kShown | HW_WS_GROUP},
    {HW_CTL_STATIC, IDC_WARN_LEVELLABEL, "Warning at", 14, 140, 54, 8, kShown},
    {HW_CTL_SPIN, IDC_WARN_LEVEL, "", 70, 138, 48, 12, kSpin},
    {HW_CTL_RADIO, IDC_WARN_LEVELPERCENT, "% of the swap", 122, 139, 66, 10,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_RADIO, IDC_WARN_LEVELMB, "MB free", 190, 139, 46, 10, kShown},
    {HW_CTL_STATIC, IDC_WARN_CRITLABEL, "Critical at", 14, 124, 54, 8, kShown | HW_WS_GROUP},
    {HW_CTL_SPIN, IDC_WARN_CRIT, "", 70, 122, 48, 12, kSpin},
    {HW_CTL_RADIO, IDC_WARN_CRITPERCENT, "% of the swap", 122, 123, 66, 10,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_RADIO, IDC_WARN_CRITMB, "MB free", 190, 123, 46, 10, kShown},
    {HW_CTL_STATIC, IDC_WARN_HORIZONLABEL, "Warn of running out within", 14, 108, 106, 8,
     kShown | HW_WS_GROUP},
    {HW_CTL_SPIN, IDC_WARN_HORIZON, "", 122, 106, 48, 12, kSpin},
    {HW_CTL_STATIC, IDC_WARN_MINUTES, "minutes", 174, 108, 40, 8, kShown},
    {HW_CTL_GROUPBOX, IDC_WARN_NOTICES, "Notices", 6, 32, 234, 60, kShown | HW_WS_GROUP},
    {HW_CTL_CHECKBOX, IDC_WARN_NOTIFY, "Desktop notices", 14, 72, 88, 10,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_STATIC, IDC_WARN_SERVER, "", 104, 73, 132, 8, kShown},
    {HW_CTL_CHECKBOX, IDC_WARN_SOUND, "Warning sound", 14, 58, 88, 10, kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_CHECKBOX, IDC_WARN_SNOOZE, "Snooze for an hour", 14, 42, 88, 10,
     kShown | HW_WS_GROUP | HW_WS_TABSTOP},
    {HW_CTL_STATIC, IDC_WARN_SNOOZEUNTIL, "", 104, 43, 132, 8, kShown},
    {HW_CTL_PUSHBUTTON, DID_OK, "~Ok", 6, 8, 50, 14, kShown | HW_WS_GROUP | HW_WS_TABSTOP | HW_BS_DEFAULT},
    {HW_CTL_PUSHBUTTON, DID_CANCEL, "Cancel", 62, 8, 50, 14, kShown | HW_WS_TABSTOP},
    {HW_CTL_PUSHBUTTON, IDC_WARN_HELP, "~Help", 118, 8, 50, 14,
     kShown | HW_WS_TABSTOP | HW_BS_HELP | HW_BS_NOPOINTERFOCUS},
};

} // namespace

const HwDialogTemplate DlgWarnings = {
    IDD_WARNINGS,
    "Warnings",
    30,
    30,
    246,
    170,
    HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU | HW_DS_VISIBLE,
    sizeof kItems / sizeof kItems[0],
    kItems,
};
