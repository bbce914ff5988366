// Dialogs 200 and 300: the Swapper and Free pages, one design with two sets of ids and texts.
#include <array>

#include "dialogs.h"
#include "resource_ids.h"

namespace {

constexpr uint32_t kShown = HW_WS_VISIBLE;

// Control ids count on from the page's own: group +1, line box +2, extra box +3, format
// group +4, the unit buttons +5 to +7, the spin button +8, its label +9, Help +10. Each
// HW_WS_GROUP starts what the arrow keys move within; Tab goes to the tab stops.
constexpr std::array<HwDialogItem, 10> UnitPageItems(uint16_t base, const char* group, const char* line,
                                                     const char* extra) {
    const uint16_t b = base;
    return {{
        {HW_CTL_GROUPBOX, uint16_t(b + 1), group, 6, 112, 180, 40, kShown | HW_WS_GROUP},
        {HW_CTL_CHECKBOX, uint16_t(b + 2), line, 14, 130, 166, 10, kShown | HW_WS_TABSTOP},
        {HW_CTL_CHECKBOX, uint16_t(b + 3), extra, 14, 118, 166, 10, kShown},
        {HW_CTL_GROUPBOX, uint16_t(b + 4), "Output Format", 6, 32, 180, 72, kShown | HW_WS_GROUP},
        {HW_CTL_RADIO, uint16_t(b + 5), "Bytes", 14, 82, 120, 10, kShown | HW_WS_TABSTOP},
        {HW_CTL_RADIO, uint16_t(b + 6), "Kilobytes", 14, 70, 120, 10, kShown},
        {HW_CTL_RADIO, uint16_t(b + 7), "Megabytes", 14, 58, 120, 10, kShown},
        {HW_CTL_STATIC, uint16_t(b + 9), "Decimal points", 28, 42, 70, 8, kShown},
        {HW_CTL_SPIN, uint16_t(b + 8), "", 100, 40, 32, 12,
         kShown | HW_WS_GROUP | HW_WS_TABSTOP | HW_SPS_READONLY | HW_SPS_RIGHT},
        {HW_CTL_PUSHBUTTON, uint16_t(b + 10), "Help", 138, 8, 48, 14,
         kShown | HW_WS_GROUP | HW_BS_HELP | HW_BS_NOPOINTERFOCUS},
    }};
}

constexpr auto kSwapItems =
    UnitPageItems(IDD_SWAPPAGE, "Swapper.dat", "Show swapper size", "Show max. swapper size");
constexpr auto kFreeItems =
    UnitPageItems(IDD_FREEPAGE, "Free Space", "Show free size", "Show min. space free  ");

static_assert(kSwapItems[1].id == IDC_SWAP_SHOW && kSwapItems[8].id == IDC_SWAP_DECIMALS &&
              kSwapItems[9].id == IDC_SWAP_HELP);
static_assert(kFreeItems[4].id == IDC_FREE_BYTES && kFreeItems[7].id == IDC_FREE_DECLABEL &&
              kFreeItems[9].id == IDC_FREE_HELP);

} // namespace

// Pages: no title or border, 0 x 0; the notebook sizes them to its page area.
const HwDialogTemplate DlgSwapPage = {IDD_SWAPPAGE, "", 0, 0, 0, 0, 0, kSwapItems.size(), kSwapItems.data()};
const HwDialogTemplate DlgFreePage = {IDD_FREEPAGE, "", 0, 0, 0, 0, 0, kFreeItems.size(), kFreeItems.data()};
