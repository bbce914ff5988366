// Dialog 700: the drive selection, 26 drive boxes in columns of six, OK, Cancel and Help.
#include <array>

#include "dialogs.h"
#include "resource_ids.h"

namespace {

// Fills the item table at compile time: a group box, 26 drive boxes and three buttons, to which
// the template at the end points. Box n sits at index 1 + n. Its id, IDC_DRIVE_A + n, is what the
// dialog procedure uses to match boxes with bits of flDrives.
constexpr uint32_t kShown = HW_WS_VISIBLE;
constexpr const char* kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Box n stands for drive 'A' + n: columns of six from top to bottom, A to F first.
constexpr std::array<HwDialogItem, 30> DriveItems() {
    std::array<HwDialogItem, 30> items{};
    items[0] = {HW_CTL_GROUPBOX, HW_ID_NONE, "Available Drives", 8, 42, 247, 106, kShown | HW_WS_GROUP};
    for (int n = 0; n < 26; n++) {
        const int col = n / 6, row = n % 6;
        // Heights count from the bottom, so a lower row has a smaller y. Z, n = 25, gets column 4,
        // row 1: x = 22 + 184 = 206, y = 126 - 14 = 112.
        items[1 + n] = {HW_CTL_CHECKBOX,
                        uint16_t(IDC_DRIVE_A + n),
                        kLetters[n],
                        int16_t(22 + col * 46),
                        int16_t(126 - row * 14),
                        34,
                        10,
                        kShown | HW_WS_TABSTOP};
    }
    items[27] = {HW_CTL_PUSHBUTTON,
                 DID_OK,
                 "~Ok",
                 8,
                 10,
                 50,
                 14,
                 kShown | HW_WS_GROUP | HW_WS_TABSTOP | HW_BS_DEFAULT};
    items[28] = {HW_CTL_PUSHBUTTON, DID_CANCEL, "Cancel", 64, 10, 50, 14, kShown | HW_WS_TABSTOP};
    items[29] = {HW_CTL_PUSHBUTTON,
                 IDC_DRIVES_HELP,
                 "~Help",
                 120,
                 10,
                 50,
                 14,
                 kShown | HW_WS_TABSTOP | HW_BS_HELP | HW_BS_NOPOINTERFOCUS};
    return items;
}

constexpr auto kItems = DriveItems();
// Index 26 is 1 + 25 and its id 701 + 25 = 726; the next id, 727, already belongs to Help.
static_assert(kItems[26].id == IDC_DRIVE_Z);

} // namespace

const HwDialogTemplate DlgDrives = {
    IDD_DRIVES,
    "Select Drives",
    33,
    40,
    263,
    156,
    HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU | HW_DS_VISIBLE,
    kItems.size(),
    kItems.data(),
};
