// The settings notebook: its procedure, and the routine that builds its five pages.
#include "host/hdlg_control.h"
#include "host/hdlg_dialog.h"
#include "host/hwin_font.h"
#include "host/hwin_paint.h"
#include "host/hwin_queue.h"
#include "settings.h"

struct NOTEBOOKPAGE {
    const char* pszTab;
    const char* pszStatus;
    USHORT idDlg;
    HwProc pfnDlgProc;
};

// In page order; the Font page's dialog (550) comes before the Save page's (500).
static const NOTEBOOKPAGE aPages[] = {
    {"Swapper", "Page 1 of 5", IDD_SWAPPAGE, SWAPDLGPROC}, {"Free", "Page 2 of 5", IDD_FREEPAGE, FREEDLGPROC},
    {"Misc", "Page 3 of 5", IDD_MISCPAGE, MISCDLGPROC},    {"Font", "Page 4 of 5", IDD_FONTPAGE, FONTDLGPROC},
    {"Save", "Page 5 of 5", IDD_SAVEPAGE, SAVEDLGPROC},
};

void InsertNotebookPages(HWIN hwndDlg) {
    HwFontMetrics fm{};
    HDRAW hdraw = hwin_get_draw(hwndDlg);
    hwin_font_metrics(hdraw, &fm);
    hwin_release_draw(hdraw);

    // Ten average characters wide and one line high, with room for the tab's edges.
    const uint16_t usTabWidth = static_cast<uint16_t>(10 * static_cast<int16_t>(fm.avg_char_width) + 7);
    const uint16_t usTabHeight = static_cast<uint16_t>(static_cast<int16_t>(fm.max_baseline_extent) + 7);
    const HWIN hwndNotebook = hdlg_item(hwndDlg, IDC_NOTEBOOK);
    hwin_send(hwndNotebook, HM_NB_SETTABSIZE, static_cast<HwParam>(usTabWidth | ULONG(usTabHeight) << 16), 0);

    for (const NOTEBOOKPAGE& page : aPages) {
        const HwParam ulPageId = static_cast<HwParam>(hwin_send(
            hwndNotebook, HM_NB_INSERTPAGE, HW_NBP_MAJORTAB | HW_NBP_STATUSTEXT | HW_NBP_AUTOSIZE, 0));
        hwin_send(hwndNotebook, HM_NB_SETSTATUSTEXT, ulPageId, reinterpret_cast<HwParam>(page.pszStatus));
        hwin_send(hwndNotebook, HM_NB_SETTABTEXT, ulPageId, reinterpret_cast<HwParam>(page.pszTab));
        const HWIN hwndPage = hdlg_load(hwndDlg, 0, page.pfnDlgProc, 0, page.idDlg, nullptr);
        hwin_send(hwndNotebook, HM_NB_SETPAGEWINDOW, ulPageId, hwndPage);
    }
}

HwResult OPTIONSDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG: {
        hdlg_default_proc(hwnd, msg, mp1, mp2);
        WINDATA* pWinData = reinterpret_cast<WINDATA*>(mp2);
        // The pages read both handles while they are loaded, inside InsertNotebookPages.
        hwndSettingsDlg = hwnd;
        hwin_set_ptr(hwnd, 0, pWinData->pOptions);
        hwndClientWnd = pWinData->hwndClient.Get();
        pSettingsExtras = pWinData->pExtras;
        pSettingsDisplay = pWinData->pDisplay;
        InsertNotebookPages(hwnd);
        hwin_show(hwnd, 1);
        return 0;
    }
    case HM_DESTROY: hwin_send(hwndClientWnd, UM_NOTEBOOKCLOSED, 0, 0); return 0;
    // The Misc page holds the one field that the client window changes itself.
    case UM_OPTIONSCHANGED: hwin_send(hwin_child_by_id(hwnd, IDD_MISCPAGE), msg, 0, 0); return 0;
    default: break;
    }
    return hdlg_default_proc(hwnd, msg, mp1, mp2);
}
