// The Save page: its one button asks the client window to save, and waits for the save.
#include "host/hdlg_dialog.h"
#include "host/hwin_queue.h"
#include "settings.h"

HwResult SAVEDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG: hdlg_default_proc(hwnd, msg, mp1, mp2); return 0;
    case HM_COMMAND:
        if (static_cast<USHORT>(mp1 & 0xFFFF) == DID_OK) hwin_send(hwndClientWnd, UM_SAVEOPTIONS, 0, 0);
        return 0;
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}
