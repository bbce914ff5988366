// The Swap Areas dialog: its texts from the latest picture of the swap areas.
#include "swap_areas_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/hdlg_dialog.h"
#include "host/hwin_queue.h"
#include "host/hwin_screen.h"
#include "host/hwin_window.h"
#include "resource_ids.h"
#include "swap_areas_text.h"
#include "swap_shared.h"

// To the dialog: a new picture was stored (both parameters 0).
#define UM_SWAPAREASMEASURED 0x1030

namespace {

// Runs a modeless dialog whose record is allocated by OpenSwapAreasDialog, handed to the window
// procedure at HM_INITDLG and freed by it at HM_DESTROY. SwapAreasMeasured only posts a message;
// the procedure then lets Show copy the latest picture and rewrite the three texts. pOpen leads
// the functions outside the procedure to the record, so it must be cleared whenever the record is
// freed.
struct SWAPAREASDLG {
    HWIN hwndDlg;
    bool fPending;          // UM_SWAPAREASMEASURED is on its way
    unsigned long ulSerial; // the picture shown
    HsSwapState state;
    char szList[SWAPAREAS_LIST_SIZE];
    char szZswap[SWAPAREAS_LINE_SIZE];
    char szMemory[SWAPAREAS_LINE_SIZE];
};

SWAPAREASDLG* pOpen = nullptr;

void Show(SWAPAREASDLG* p) {
    const unsigned long ulSerial = CopySwapState(&p->state);
    // Number 0 must pass: the zeroed record also starts with 0, and returning here would leave a
    // dialog opened before the first picture without its texts.
    if (ulSerial == p->ulSerial && ulSerial != 0) return;
    p->ulSerial = ulSerial;
    if (ulSerial == 0) {
        std::snprintf(p->szList, sizeof p->szList,
                      "No swap areas are known: the swap file watched is not on the swap drive.");
        p->szZswap[0] = p->szMemory[0] = '\0';
    } else {
        ComposeSwapAreasText(&p->state, p->szList, sizeof p->szList, p->szZswap, sizeof p->szZswap,
                             p->szMemory, sizeof p->szMemory);
    }
    hdlg_set_item_text(p->hwndDlg, IDC_SWAPAREAS_LIST, p->szList);
    hdlg_set_item_text(p->hwndDlg, IDC_SWAPAREAS_ZSWAP, p->szZswap);
    hdlg_set_item_text(p->hwndDlg, IDC_SWAPAREAS_MEMORY, p->szMemory);
}

HwResult SwapAreasDlgProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    SWAPAREASDLG* p = static_cast<SWAPAREASDLG*>(hwin_query_ptr(hwnd, 0));
    switch (msg) {
    case HM_INITDLG:
        p = reinterpret_cast<SWAPAREASDLG*>(mp2);
        hwin_set_ptr(hwnd, 0, p);
        p->hwndDlg = hwnd;
        Show(p);
        return 0;

    case UM_SWAPAREASMEASURED:
        if (p) {
            // Cleared before Show takes its copy: if cleared afterwards, a picture stored in
            // between would find the flag still set and post nothing.
            p->fPending = false;
            Show(p);
        }
        return 0;

    case HM_DESTROY:
        if (p) {
            // The window forgets the record before it is freed, so a later message finds null and
            // skips it.
            hwin_set_ptr(hwnd, 0, nullptr);
            if (pOpen == p) pOpen = nullptr;
            std::free(p);
        }
        break;

    default: break;
    }
    return hdlg_default_proc(hwnd, msg, mp1, mp2);
}

// In the middle of the screen, or at its lower-left corner when it is larger.
void PlaceAndShow(HWIN hwndDlg) {
    HwPos pos{};
    hwin_query_pos(hwndDlg, &pos);
    const int32_t cxScreen = hwin_sysvalue(HW_SV_SCREEN_WIDTH), cyScreen = hwin_sysvalue(HW_SV_SCREEN_HEIGHT);
    const int32_t x = cxScreen > pos.cx ? (cxScreen - pos.cx) / 2 : 0;
    const int32_t y = cyScreen > pos.cy ? (cyScreen - pos.cy) / 2 : 0;
    hwin_set_pos(hwndDlg, x, y, 0, 0, HW_POS_MOVE | HW_POS_SHOW | HW_POS_ACTIVATE);
}

} // namespace

void OpenSwapAreasDialog(HWIN hwndClient) {
    if (pOpen && hwin_is_window(pOpen->hwndDlg)) {
        hwin_set_pos(pOpen->hwndDlg, 0, 0, 0, 0, HW_POS_SHOW | HW_POS_ACTIVATE);
        return;
    }
    SWAPAREASDLG* p = static_cast<SWAPAREASDLG*>(std::calloc(1, sizeof(SWAPAREASDLG)));
    if (!p) return;
    // Set before loading, so that HM_DESTROY during a failed load can clear it and thereby tell
    // that the record is gone.
    pOpen = p;
    if (!hdlg_load(HWIN_DESKTOP, hwndClient, SwapAreasDlgProc, 0, IDD_SWAPAREAS, p)) {
        // If pOpen still holds p, the procedure has not freed it and it is freed here; otherwise a
        // second free would follow the one in HM_DESTROY.
        if (pOpen == p) std::free(p);
        pOpen = nullptr;
        return;
    }
    PlaceAndShow(p->hwndDlg);
}

void SwapAreasMeasured(void) {
    SWAPAREASDLG* p = pOpen;
    if (!p || p->fPending || !hwin_is_visible(p->hwndDlg)) return;
    // The flag follows the result of the post: after a failed one it stays false, and the next
    // measurement tries again.
    p->fPending = hwin_post(p->hwndDlg, UM_SWAPAREASMEASURED, 0, 0) != 0;
}

HWIN SwapAreasDialogWindow(void) {
    return pOpen && hwin_is_window(pOpen->hwndDlg) ? pOpen->hwndDlg : 0;
}

void CloseSwapAreasDialog(void) {
    if (pOpen && hwin_is_window(pOpen->hwndDlg)) hwin_destroy(pOpen->hwndDlg);
    pOpen = nullptr;
}
