// Dialog 950: the swap areas at a glance, zswap's figures and the memory available, above its
// two buttons.
#include "dialogs.h"
#include "resource_ids.h"

namespace {

constexpr uint32_t kShown = HW_WS_VISIBLE;

// The texts are the procedure's: each area takes one or two lines of the list.
const HwDialogItem kItems[] = {
    {HW_CTL_STATIC, IDC_SWAPAREAS_LIST, "", 6, 50, 228, 74, kShown | HW_SS_WORDBREAK},
    {HW_CTL_STATIC, IDC_SWAPAREAS_ZSWAP, "", 6, 38, 228, 8, kShown},
    {HW_CTL_STATIC, IDC_SWAPAREAS_MEMORY, "", 6, 28, 228, 8, kShown},
    {HW_CTL_PUSHBUTTON, DID_OK, "Close", 6, 8, 50, 14, kShown | HW_WS_GROUP | HW_WS_TABSTOP | HW_BS_DEFAULT},
    {HW_CTL_PUSHBUTTON, IDC_SWAPAREAS_HELP, "~Help", 62, 8, 50, 14,
     kShown | HW_WS_TABSTOP | HW_BS_HELP | HW_BS_NOPOINTERFOCUS},
};

} // namespace

// Created hidden: its procedure fills it, places it on the screen and shows it.
const HwDialogTemplate DlgSwapAreas = {
    IDD_SWAPAREAS,
    "Talmo Swap Areas",
    8,
    8,
    240,
    130,
    HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU,
    sizeof kItems / sizeof kItems[0],
    kItems,
};
