// The drive selection: one box per drive letter, those of missing drives disabled.
#include "host/hdlg_control.h"
#include "host/hdlg_dialog.h"
#include "host/hfile.h"
#include "settings.h"

#define DRIVE_COUNT 26

// The drives listed now are checked, so that Cancel, which keeps them, keeps what was shown.
static void InitDrives(HWIN hwnd) {
    unsigned uCurrent = 0;
    uint32_t flMap = 0;
    hfs_query_current_disk(&uCurrent, &flMap);
    const OPTIONSREC* pOptions = SettingsRecord();
    const ULONG flDrives = pOptions ? pOptions->flDrives.Get() : 0;
    for (unsigned n = 0; n < DRIVE_COUNT; n++) {
        const USHORT id = static_cast<USHORT>(IDC_DRIVE_A + n);
        if (flMap & (1u << n)) {
            if (flDrives & (1u << n)) hdlg_send_item(hwnd, id, HM_BTN_SETCHECK, 1, 0);
            continue;
        }
        hwin_enable(hdlg_item(hwnd, id), 0);
        hdlg_send_item(hwnd, id, HM_BTN_SETCHECK, 0, 0);
    }
}

// Exactly the checked boxes become the drives line; whatever flDrives held before goes.
static void AcceptDrives(HWIN hwnd) {
    OPTIONSREC* pOptions = SettingsRecord();
    ULONG flDrives = 0;
    for (unsigned n = 0; n < DRIVE_COUNT; n++) {
        if (hdlg_send_item(hwnd, static_cast<USHORT>(IDC_DRIVE_A + n), HM_BTN_QUERYCHECK, 0, 0))
            flDrives |= 1u << n;
    }
    pOptions->flDrives.Set(flDrives);
}

HwResult DRIVESDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG: InitDrives(hwnd); return 1;
    case HM_COMMAND:
        switch (static_cast<USHORT>(mp1 & 0xFFFF)) {
        case DID_OK:
            AcceptDrives(hwnd);
            hdlg_dismiss(hwnd, 1);
            break;
        case DID_CANCEL: hdlg_dismiss(hwnd, 0); break;
        default: break;
        }
        return 0;
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}
