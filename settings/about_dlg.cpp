// The about box: any command ends it with 1.
#include "host/hdlg_dialog.h"
#include "settings.h"

HwResult ABOUTDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    if (msg == HM_COMMAND) {
        hdlg_dismiss(hwnd, 1);
        return 0;
    }
    return hdlg_default_proc(hwnd, msg, mp1, mp2);
}
