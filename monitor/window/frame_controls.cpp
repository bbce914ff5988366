// Removing and restoring the frame's title bar, system menu and minimize button.
#include "frame_controls.h"

#include "host/hwin_frame.h"
#include "host/hwin_paint.h"
#include "host/hwin_screen.h"
#include "placement.h"

// The frame keeps its lower edge: only its top moves by the title bar's height. Its width stays,
// unless it is below the frame's least width as its controls now are.
static void ResizeFrameBy(HWIN hwndFrame, LONG dy) {
    HwPos pos{};
    hwin_query_pos(hwndFrame, &pos);
    int32_t cxLeast = 0, cyLeast = 0;
    hwin_frame_query_min(hwndFrame, &cxLeast, &cyLeast);
    hwin_set_pos(hwndFrame, pos.x, pos.y, pos.cx < cxLeast ? cxLeast : pos.cx, pos.cy + dy,
                 HW_POS_MOVE | HW_POS_SIZE | HW_POS_SHOW | HW_POS_ACTIVATE);
}

void HideFrameControls(HWIN hwndClient) {
    HWIN hwndFrame = hwin_parent(hwndClient);
    hwin_destroy(hwin_child_by_id(hwndFrame, HW_ID_SYSMENU));
    hwin_destroy(hwin_child_by_id(hwndFrame, HW_ID_TITLEBAR));
    hwin_destroy(hwin_child_by_id(hwndFrame, HW_ID_MINBUTTON));
    hwin_frame_update(hwndFrame);
    ResizeFrameBy(hwndFrame, -static_cast<int16_t>(hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT)));
}

void ShowFrameControls(HWIN hwndClient) {
    HWIN hwndFrame = hwin_parent(hwndClient);
    hwin_frame_create_controls(hwndFrame, HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU | HW_FRAME_MINBUTTON,
                               ID_RESOURCE, "Talmo");
    hwin_frame_update(hwndFrame);
    ResizeFrameBy(hwndFrame, static_cast<int16_t>(hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT)));
    hwin_update(hwndClient);
    AddSysMenuItems(hwndClient);
    hwin_set_text(hwndFrame, "Talmo");
    hwin_set_focus(hwndClient);
}

void AddSysMenuItems(HWIN hwndClient) {
    HWIN hwndFrame = hwin_parent(hwndClient);
    HWIN hwndSysMenu = hwin_child_by_id(hwndFrame, HW_ID_SYSMENU);
    hwin_menu_append(hwndSysMenu, nullptr, 0);
    hwin_menu_append(hwndSysMenu, "~Options...", IDM_OPTIONS);
    hwin_menu_append(hwndSysMenu, nullptr, 0);
    hwin_menu_append(hwndSysMenu, "~Program Information...", IDM_ABOUT);
    hwin_menu_append(hwndSysMenu, "~History...", IDM_HISTORY);
    hwin_menu_append(hwndSysMenu, "S~wap areas...", IDM_SWAPAREAS);
    if (const WINDATA* pWinData = static_cast<WINDATA*>(hwin_query_ptr(hwndClient, 0));
        pWinData && pWinData->pExtras)
        AddPlacementItems(hwndSysMenu, pWinData->pExtras);
    hwin_set_text(hwndFrame, "TALMO");
}
