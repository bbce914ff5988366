// The Save page: its one button asks the client window to save, waits for the save and says
// where the settings went or why they did not.
#include <cstdlib>

#include "host/hdlg_dialog.h"
#include "host/hwin_queue.h"
#include "settings.h"

static void SaveAndSay(HWIN hwnd) {
    // From the heap, as the program's buffers are: a path on disk alone may take 4096 bytes.
    SAVERESULT* pResult = static_cast<SAVERESULT*>(std::calloc(1, sizeof(SAVERESULT)));
    if (!pResult) return;
    hwin_send(hwndClientWnd, UM_SAVEOPTIONS, reinterpret_cast<HwParam>(pResult), 0);
    hdlg_set_item_text(hwnd, IDC_SAVE_RESULT, pResult->szText);
    std::free(pResult);
    // A dialog that asked where gave the keyboard back to the main window; the user reads on here.
    hwin_set_focus(hwndSettingsDlg);
    hwin_set_focus(hdlg_item(hwnd, DID_OK));
}

HwResult SAVEDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG: hdlg_default_proc(hwnd, msg, mp1, mp2); return 0;
    case HM_COMMAND:
        if (static_cast<USHORT>(mp1 & 0xFFFF) == DID_OK) SaveAndSay(hwnd);
        return 0;
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}
