// The history window: its dialog of range buttons, and the plot window that fills the rest.
#include "history_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "extras.h"
#include "history_plot.h"
#include "host/hdlg_control.h"
#include "host/hdlg_dialog.h"
#include "host/hwin_font.h"
#include "host/hwin_queue.h"
#include "host/hwin_screen.h"

#define HISTORY_PLOT_CLASS "TALMOPLOT"

// To the history window: new measurements came since it last looked (both parameters 0).
#define UM_HISTORYMEASURED 0x1020

namespace {

// The window's state, allocated when it opens: the plot as last drawn and as a refresh would
// draw it now, and the room both need to be worked out and drawn.
struct HISTWND {
    WINDATA* pWinData;
    HWIN hwndDlg;
    HWIN hwndPlot;
    int64_t llRangeMs;
    bool fDrawn;   // `drawn` is what the plot shows
    bool fPending; // UM_HISTORYMEASURED is on its way
    bool fNowNext; // `now` is what the invalidated plot is to show: its paint need not build it
    bool fLoading; // until it is first shown: its sizes are the layout's, not the user's
    PLOTMODEL drawn;
    PLOTMODEL now;
    PLOTFOLLOW follow; // the columns, followed from measurement to measurement
    HwPoint aPoints[PLOT_POINTS];
};

HISTWND* pOpen = nullptr;
int64_t llRangeChosen = HISTORY_RECENT_MS; // the last choice, for the next opening

struct RANGEBUTTON {
    uint16_t id;
    int64_t llMs;
};
const RANGEBUTTON kRanges[] = {
    {IDC_HISTORY_HOUR, HISTORY_RECENT_MS},
    {IDC_HISTORY_6HOURS, 6 * HISTORY_RECENT_MS},
    {IDC_HISTORY_DAY, HISTORY_DAY_MS},
};

int32_t PlotTextWidth(void* pv, const char* psz) {
    return hwin_text_width(static_cast<HDRAW>(pv), psz, -1);
}

// The value axis is in the unit of the first line the main window shows.
unsigned AxisUnit(const OPTIONSREC* pOptions) {
    const bool fSwap = pOptions->fShowSwap || !pOptions->fShowFree;
    const unsigned uUnit = fSwap ? static_cast<unsigned>(pOptions->usSwapUnit) - UNIT_SWAP_BYTES
                                 : static_cast<unsigned>(pOptions->usFreeUnit) - UNIT_FREE_BYTES;
    return uUnit <= 2 ? uUnit : 0;
}

void Build(HISTWND* p, HDRAW hdraw, PLOTMODEL* pModel) {
    HwRect rc{};
    hwin_query_rect(p->hwndPlot, &rc);
    HwFontMetrics fm{};
    hwin_font_metrics(hdraw, &fm);
    const OPTIONSREC* pOptions = p->pWinData->pOptions;
    PLOTINPUT in{};
    in.cx = rc.right - rc.left;
    in.cy = rc.top - rc.bottom;
    in.lLineHeight = fm.max_baseline_extent + fm.external_leading;
    in.lAscender = fm.max_ascender;
    in.lDescender = fm.max_descender;
    in.llRangeMs = p->llRangeMs;
    in.uUnit = AxisUnit(pOptions);
    in.chThousands = pOptions->chThousands;
    in.levels = QueryPlotLevels(p->pWinData);
    in.pfnTextWidth = PlotTextWidth;
    in.pvText = hdraw;
    UpdatePlotModel(p->pWinData->pHistory, &in, &p->follow, pModel);
    // The measurement thread refreshes when a measurement begins a new column, which moves them.
    p->pWinData->pDisplay->llPlotColumnMs.store(PlotColumnMs(pModel, p->llRangeMs));
}

HwResult PlotWndProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    HISTWND* p = static_cast<HISTWND*>(hwin_query_ptr(hwnd, 0));
    switch (msg) {
    case HM_PAINT: {
        HDRAW hdraw = hwin_begin_paint(hwnd, nullptr);
        if (p) {
            HwRect rc{};
            hwin_query_rect(hwnd, &rc);
            if (p->fNowNext && p->now.cx == rc.right - rc.left && p->now.cy == rc.top - rc.bottom)
                std::memcpy(&p->drawn, &p->now, sizeof p->drawn);
            else
                Build(p, hdraw, &p->drawn);
            p->fNowNext = false;
            DrawPlot(hdraw, &p->drawn, p->aPoints);
            p->fDrawn = true;
        }
        hwin_end_paint(hdraw);
        return 0;
    }
    default: break;
    }
    return hwin_default_proc(hwnd, msg, mp1, mp2);
}

void CheckRange(HWIN hwndDlg, int64_t llMs) {
    for (const RANGEBUTTON& r : kRanges)
        hdlg_send_item(hwndDlg, r.id, HM_BTN_SETCHECK, r.llMs == llMs ? 1 : 0, 0);
}

// The plot takes the place and size that the layout gives item IDC_HISTORY_PLOT.
void CreatePlot(HISTWND* p) {
    HWIN hwndPlace = hdlg_item(p->hwndDlg, IDC_HISTORY_PLOT);
    HwPos pos{};
    hwin_query_pos(hwndPlace, &pos);
    hwin_show(hwndPlace, 0);
    hwin_register_class(HISTORY_PLOT_CLASS, PlotWndProc, HW_CS_SIZEREDRAW, 8);
    p->hwndPlot = hwin_create(p->hwndDlg, HISTORY_PLOT_CLASS, "", HW_WS_VISIBLE, pos.x, pos.y, pos.cx, pos.cy,
                              p->hwndDlg, IDC_HISTORY_PLOT, nullptr);
    hwin_set_ptr(p->hwndPlot, 0, p);
}

// The window was sized by (dx, dy): the plot takes the room, the range buttons stay below the
// title bar.
void FollowSize(HISTWND* p, int32_t dx, int32_t dy) {
    for (const RANGEBUTTON& r : kRanges) {
        HwPos pos{};
        HWIN hwndButton = hdlg_item(p->hwndDlg, r.id);
        hwin_query_pos(hwndButton, &pos);
        hwin_set_pos(hwndButton, pos.x, pos.y + dy, 0, 0, HW_POS_MOVE);
    }
    if (!p->hwndPlot) return;
    HwPos pos{};
    hwin_query_pos(p->hwndPlot, &pos);
    hwin_set_pos(p->hwndPlot, 0, 0, std::max(1, pos.cx + dx), std::max(1, pos.cy + dy), HW_POS_SIZE);
}

HwResult HistoryDlgProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    HISTWND* p = static_cast<HISTWND*>(hwin_query_ptr(hwnd, 0));
    switch (msg) {
    case HM_INITDLG:
        p = reinterpret_cast<HISTWND*>(mp2);
        hwin_set_ptr(hwnd, 0, p);
        p->hwndDlg = hwnd;
        CheckRange(hwnd, p->llRangeMs);
        CreatePlot(p);
        return 0;

    case HM_SIZE:
        if (p) {
            const int32_t cxOld = static_cast<uint16_t>(mp1), cyOld = static_cast<uint16_t>(mp1 >> 16);
            const int32_t cxNew = static_cast<uint16_t>(mp2), cyNew = static_cast<uint16_t>(mp2 >> 16);
            FollowSize(p, cxNew - cxOld, cyNew - cyOld);
            // For the next opening, and kept in the profile by the next save.
            EXTRASREC* pExtras = p->pWinData->pExtras;
            if (!p->fLoading && pExtras) {
                pExtras->usHistoryCx = static_cast<USHORT>(std::min<int32_t>(cxNew, HISTORY_SIZE_MAX));
                pExtras->usHistoryCy = static_cast<USHORT>(std::min<int32_t>(cyNew, HISTORY_SIZE_MAX));
            }
        }
        return 0;

    case UM_HISTORYMEASURED:
        if (p) {
            p->fPending = false;
            HDRAW hdraw = hwin_get_draw(p->hwndPlot);
            Build(p, hdraw, &p->now);
            hwin_release_draw(hdraw);
            if (!p->fDrawn || std::memcmp(&p->now, &p->drawn, sizeof p->now) != 0) {
                hwin_invalidate(p->hwndPlot, 0);
                p->fNowNext = true;
            }
        }
        return 0;

    case HM_CONTROL:
        if (p && (mp1 >> 16) == HW_BN_CLICKED) {
            for (const RANGEBUTTON& r : kRanges) {
                if (static_cast<uint16_t>(mp1) != r.id || p->llRangeMs == r.llMs) continue;
                p->llRangeMs = llRangeChosen = r.llMs;
                p->fNowNext = false;
                hwin_invalidate(p->hwndPlot, 0);
            }
        }
        return 0;

    case HM_DESTROY:
        // The plot, destroyed after its dialog, paints no more.
        if (p) {
            hwin_set_ptr(p->hwndPlot, 0, nullptr);
            hwin_set_ptr(hwnd, 0, nullptr);
            if (pOpen == p) pOpen = nullptr;
            p->pWinData->pDisplay->llPlotColumnMs.store(0);
            std::free(p);
        }
        break;

    default: break;
    }
    return hdlg_default_proc(hwnd, msg, mp1, mp2);
}

// At the size it last had, never below its layout's (the least it may have) nor above the
// screen's; in the middle of the screen, or at its lower-left corner when it is larger.
void PlaceAndShow(HWIN hwndDlg, const EXTRASREC* pExtras) {
    const int32_t cxChosen = pExtras ? pExtras->usHistoryCx : 0,
                  cyChosen = pExtras ? pExtras->usHistoryCy : 0;
    HwPos pos{};
    hwin_query_pos(hwndDlg, &pos);
    const int32_t cx = std::max(pos.cx, std::min(cxChosen, hwin_sysvalue(HW_SV_SCREEN_WIDTH)));
    const int32_t cy = std::max(pos.cy, std::min(cyChosen, hwin_sysvalue(HW_SV_SCREEN_HEIGHT)));
    if (cx != pos.cx || cy != pos.cy) {
        hwin_set_pos(hwndDlg, 0, 0, cx, cy, HW_POS_SIZE);
        hwin_query_pos(hwndDlg, &pos);
    }
    const int32_t cxScreen = hwin_sysvalue(HW_SV_SCREEN_WIDTH), cyScreen = hwin_sysvalue(HW_SV_SCREEN_HEIGHT);
    const int32_t x = cxScreen > pos.cx ? (cxScreen - pos.cx) / 2 : 0;
    const int32_t y = cyScreen > pos.cy ? (cyScreen - pos.cy) / 2 : 0;
    hwin_set_pos(hwndDlg, x, y, 0, 0, HW_POS_MOVE | HW_POS_SHOW | HW_POS_ACTIVATE);
}

} // namespace

void OpenHistoryWindow(HWIN hwndClient, WINDATA* pWinData) {
    if (pOpen && hwin_is_window(pOpen->hwndDlg)) {
        hwin_set_pos(pOpen->hwndDlg, 0, 0, 0, 0, HW_POS_SHOW | HW_POS_ACTIVATE);
        return;
    }
    // calloc: the models are compared byte for byte, padding and all.
    HISTWND* p = static_cast<HISTWND*>(std::calloc(1, sizeof(HISTWND)));
    if (!p) return;
    p->pWinData = pWinData;
    p->llRangeMs = llRangeChosen;
    p->fLoading = true;
    pOpen = p;
    if (!hdlg_load(HWIN_DESKTOP, hwndClient, HistoryDlgProc, 0, IDD_HISTORY, p)) {
        if (pOpen == p) std::free(p);
        pOpen = nullptr;
        return;
    }
    PlaceAndShow(p->hwndDlg, pWinData->pExtras);
    p->fLoading = false;
}

void HistoryMeasured(void) {
    // The refresh only posts: the plot is worked out after it, once for however many refreshes
    // came meanwhile.
    HISTWND* p = pOpen;
    if (!p || p->fPending || !p->hwndPlot || !hwin_is_visible(p->hwndPlot)) return;
    p->fPending = hwin_post(p->hwndDlg, UM_HISTORYMEASURED, 0, 0) != 0;
}

void CloseHistoryWindow(void) {
    if (pOpen && hwin_is_window(pOpen->hwndDlg)) hwin_destroy(pOpen->hwndDlg);
    pOpen = nullptr;
}
