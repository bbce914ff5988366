// Where the frame stands on the desktop: the system menu's check items and the host's request.
#include "placement.h"

#include "host/hwin_frame.h"
#include "host/hwin_window.h"
#include "sysmenu_items.h"

// Reduces the sticky and stacking settings to one set of host flags, from which both the frame
// request and the menu's check marks are taken, so the two agree. A menu pick changes only the
// settings; ClientWndProc calls ApplyPlacement after a true result to put them into effect. A
// system menu built anew gets its items already checked from the same settings.
uint32_t PlacementFlags(const EXTRASREC* pExtras) {
    uint32_t fl = pExtras->fSticky ? uint32_t{HW_PLACE_STICKY} : 0u;
    if (pExtras->ulStacking == STACKING_ABOVE) fl |= HW_PLACE_ABOVE;
    if (pExtras->ulStacking == STACKING_BELOW) fl |= HW_PLACE_BELOW;
    return fl;
}

bool PickPlacementItem(EXTRASREC* pExtras, uint16_t idCommand) {
    switch (idCommand) {
    case IDM_STICKY: pExtras->fSticky = pExtras->fSticky ? 0 : 1; return true;
    case IDM_ABOVE:
        // One field holds the stacking, so picking above while below is set replaces it, and
        // picking above again returns to STACKING_NORMAL.
        pExtras->ulStacking = pExtras->ulStacking == STACKING_ABOVE ? STACKING_NORMAL : STACKING_ABOVE;
        return true;
    case IDM_BELOW:
        pExtras->ulStacking = pExtras->ulStacking == STACKING_BELOW ? STACKING_NORMAL : STACKING_BELOW;
        return true;
    default: return false;
    }
}

static bool Checked(const EXTRASREC* pExtras, uint16_t idCommand) {
    const uint32_t fl = PlacementFlags(pExtras);
    // An id that is neither sticky nor above is answered as below.
    return idCommand == IDM_STICKY  ? (fl & HW_PLACE_STICKY) != 0
           : idCommand == IDM_ABOVE ? (fl & HW_PLACE_ABOVE) != 0
                                    : (fl & HW_PLACE_BELOW) != 0;
}

void AddPlacementItems(HWIN hwndSysMenu, const EXTRASREC* pExtras) {
    if (!hwndSysMenu) return;
    hwin_menu_append(hwndSysMenu, nullptr, 0);
    for (const SYSMENUCHECKITEM& item : aPlacementItems)
        hwin_menu_append_check(hwndSysMenu, item.pszText, item.idCommand, Checked(pExtras, item.idCommand));
}

void ApplyPlacement(HWIN hwndFrame, const EXTRASREC* pExtras) {
    hwin_frame_set_placement(hwndFrame, PlacementFlags(pExtras));
    const HWIN hwndSysMenu = hwin_child_by_id(hwndFrame, HW_ID_SYSMENU);
    for (const SYSMENUCHECKITEM& item : aPlacementItems)
        hwin_menu_set_check(hwndSysMenu, item.idCommand, Checked(pExtras, item.idCommand));
}
