// The check mark of a dialog's check boxes and radio buttons, as the pages read and set it.
#include "host/hdlg_control.h"
#include "host/hdlg_dialog.h"
#include "settings.h"

BOOL32 IsChecked(HWIN hwnd, USHORT id) {
    return hdlg_send_item(hwnd, id, HM_BTN_QUERYCHECK, 0, 0) ? 1 : 0;
}

void SetCheck(HWIN hwnd, USHORT id, BOOL32 fCheck) {
    hdlg_send_item(hwnd, id, HM_BTN_SETCHECK, fCheck ? 1 : 0, 0);
}
