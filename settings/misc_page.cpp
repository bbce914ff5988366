// The Misc page: drives line, frame controls, both alarms, never-hide, the warnings, task list and
// interval.
#include <cstring>

#include "extras.h"
#include "host/hdlg_control.h"
#include "host/hdlg_modal.h"
#include "host/hwin_queue.h"
#include "settings.h"

// The label, then the spin button: shown while the free-space alarm is on.
static void ShowMinFreeControls(HWIN hwnd, int fShow) {
    hwin_show(hdlg_item(hwnd, IDC_MISC_MINFREELABEL), fShow);
    hwin_show(hdlg_item(hwnd, IDC_MISC_MINFREE), fShow);
}

static bool CriticalInPercent(void) {
    return pSettingsExtras && pSettingsExtras->usCriticalUnit == LEVEL_UNIT_PERCENT;
}

// The critical level as the Warnings dialog shows it: its number, in its unit, with that
// unit's range and label.
static void ShowCriticalLevel(HWIN hwnd, const OPTIONSREC* pOptions) {
    const bool fPercent = CriticalInPercent();
    hdlg_set_item_text(hwnd, IDC_MISC_MINFREELABEL, fPercent ? "% Free" : "MB Free");
    hdlg_send_item(hwnd, IDC_MISC_MINFREE, HM_SPIN_SETLIMITS,
                   fPercent ? WARN_LEVEL_MAX_PERCENT : MINFREE_MB_HIGHEST, fPercent ? 1 : MINFREE_MB_LOWEST);
    hdlg_send_item(hwnd, IDC_MISC_MINFREE, HM_SPIN_SETVALUE,
                   fPercent ? pSettingsExtras->ulCriticalPercent : pOptions->ulMinFreeMB, 0);
}

// The spin button's value, taken as the critical level unless it rises above the warning level:
// then the user is told, and the spin button shows the level as it was. A step down is always
// taken: it brings a level that lies above the warning level towards it.
static void TakeCriticalLevel(HWIN hwnd, OPTIONSREC* pOptions) {
    int32_t lValue = 0;
    hdlg_send_item(hwnd, IDC_MISC_MINFREE, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&lValue), 0);
    const bool fPercent = CriticalInPercent();
    const ULONG ulValue = static_cast<ULONG>(lValue);
    const ULONG ulWas = fPercent ? pSettingsExtras->ulCriticalPercent : pOptions->ulMinFreeMB;
    if (pSettingsExtras && ulValue > ulWas &&
        !CriticalLevelAllowed(hwnd, IDC_MISC_MINFREE, ulValue,
                              fPercent ? LEVEL_UNIT_PERCENT : LEVEL_UNIT_MEGABYTES,
                              pSettingsExtras->ulWarnLevel, pSettingsExtras->usWarnUnit)) {
        ShowCriticalLevel(hwnd, pOptions);
        return;
    }
    if (fPercent)
        pSettingsExtras->ulCriticalPercent = ulValue;
    else
        pOptions->ulMinFreeMB = ulValue;
}

static void InitMiscPage(HWIN hwnd) {
    OPTIONSREC* pOptions = SettingsRecord();
    ShowCriticalLevel(hwnd, pOptions);
    if (!pOptions->fFrameControls) SetCheck(hwnd, IDC_MISC_HIDECONTROLS, 1);
    if (pOptions->fGrowAlarm.Get()) SetCheck(hwnd, IDC_MISC_GROWALARM, 1);
    if (pOptions->flDrives.Get()) SetCheck(hwnd, IDC_MISC_DRIVES, 1);
    if (pOptions->fNeverHide) SetCheck(hwnd, IDC_MISC_NEVERHIDE, 1);
    SetCheck(hwnd, IDC_MISC_MINALARM, pOptions->fMinFreeAlarm != 0);
    ShowMinFreeControls(hwnd, pOptions->fMinFreeAlarm != 0);
    if (pOptions->fTaskList) SetCheck(hwnd, IDC_MISC_TASKLIST, 1);
    char szInterval[10];
    FormatInterval(pOptions->ulInterval.Get(), szInterval, sizeof szInterval);
    // Only the first 9 characters are read back: the field holds no more, so that what it
    // shows is what is taken.
    hdlg_send_item(hwnd, IDC_MISC_INTERVAL, HM_ENTRY_SETLIMIT, sizeof szInterval - 1, 0);
    hdlg_set_item_text(hwnd, IDC_MISC_INTERVAL, szInterval);
}

// The free-space alarm needs the task-list entry: on switches it on, and the entry's going off
// takes the alarm with it. Setting a box from here makes no clicked notice.
static void MinAlarmOff(HWIN hwnd, OPTIONSREC* pOptions) {
    pOptions->fMinFreeAlarm = 0;
    ShowMinFreeControls(hwnd, 0);
}

// A clicked notice from one of the page's six boxes; false for any other control.
static bool MiscClicked(HWIN hwnd, USHORT id, OPTIONSREC* pOptions) {
    const BOOL32 fChecked = IsChecked(hwnd, id);
    switch (id) {
    case IDC_MISC_DRIVES:
        if (fChecked) {
            hdlg_run(HWIN_DESKTOP, hwnd, DRIVESDLGPROC, 0, IDD_DRIVES, nullptr);
            // Checked while drives are listed: after Cancel, or OK with none, it goes off.
            SetCheck(hwnd, IDC_MISC_DRIVES, pOptions->flDrives.Get() != 0);
        } else {
            pOptions->flDrives.Set(0);
        }
        return true;
    case IDC_MISC_HIDECONTROLS:
        // The client window removes or restores the controls and keeps fFrameControls itself.
        hwin_send(hwndClientWnd, fChecked ? UM_FRAMEHIDE : UM_FRAMESHOW, 0, 0);
        // Its frame takes the focus as it changes; the user goes on in the notebook.
        hwin_set_focus(hwndSettingsDlg);
        hwin_set_focus(hdlg_item(hwnd, IDC_MISC_HIDECONTROLS));
        return true;
    case IDC_MISC_GROWALARM: pOptions->fGrowAlarm.Set(fChecked); return true;
    case IDC_MISC_NEVERHIDE: pOptions->fNeverHide = fChecked; return true;
    case IDC_MISC_MINALARM:
        if (fChecked) {
            SetCheck(hwnd, IDC_MISC_TASKLIST, 1);
            hwin_post(hwndClientWnd, UM_TASKLISTSHOW, 0, 0);
            pOptions->fTaskList = 1;
            pOptions->fMinFreeAlarm = 1;
            ShowMinFreeControls(hwnd, 1);
        } else {
            MinAlarmOff(hwnd, pOptions);
        }
        return true;
    case IDC_MISC_TASKLIST:
        if (fChecked) {
            if (!pOptions->fTaskList) hwin_post(hwndClientWnd, UM_TASKLISTSHOW, 0, 0);
            pOptions->fTaskList = 1;
        } else {
            SetCheck(hwnd, IDC_MISC_MINALARM, 0);
            MinAlarmOff(hwnd, pOptions);
            if (pOptions->fTaskList) hwin_post(hwndClientWnd, UM_TASKLISTHIDE, 0, 0);
            pOptions->fTaskList = 0;
        }
        return true;
    default: return false;
    }
}

// The interval typed and not yet taken; an untouched field leaves the record as it is.
static void TakeTypedInterval(HWIN hwnd, OPTIONSREC* pOptions) {
    char szShown[10], szTyped[10] = "";
    FormatInterval(pOptions->ulInterval.Get(), szShown, sizeof szShown);
    hdlg_query_item_text(hwnd, IDC_MISC_INTERVAL, szTyped, sizeof szTyped);
    if (std::strcmp(szShown, szTyped) != 0) ApplyUpdateInterval(hwnd, pOptions);
}

static void MiscControl(HWIN hwnd, USHORT id, USHORT usNotice) {
    OPTIONSREC* pOptions = SettingsRecord();
    switch (usNotice) {
    case HW_BN_CLICKED:
        if (MiscClicked(hwnd, id, pOptions)) ApplyUpdateInterval(hwnd, pOptions);
        break;
    case HW_SPN_ENDSPIN:
        if (id != IDC_MISC_MINFREE) break;
        TakeCriticalLevel(hwnd, pOptions);
        ApplyUpdateInterval(hwnd, pOptions);
        break;
    case HW_EN_KILLFOCUS:
    case HW_EN_ENTER:
        if (id == IDC_MISC_INTERVAL) ApplyUpdateInterval(hwnd, pOptions);
        break;
    default: break;
    }
}

HwResult MISCDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG:
        hdlg_default_proc(hwnd, msg, mp1, mp2);
        InitMiscPage(hwnd);
        return 1;
    case HM_CONTROL:
        MiscControl(hwnd, static_cast<USHORT>(mp1 & 0xFFFF), static_cast<USHORT>(mp1 >> 16));
        return 0;
    case HM_COMMAND:
        if (static_cast<USHORT>(mp1 & 0xFFFF) != IDC_MISC_WARNINGS) return 0;
        hdlg_run(HWIN_DESKTOP, hwnd, WARNDLGPROC, 0, IDD_WARNINGS, nullptr);
        // The critical level is the threshold that this page shows, in the unit chosen there.
        ShowCriticalLevel(hwnd, SettingsRecord());
        return 0;
    case UM_OPTIONSCHANGED:
        SetCheck(hwnd, IDC_MISC_HIDECONTROLS, !SettingsRecord()->fFrameControls);
        return 0;
    case HM_DESTROY:
        // Closing the notebook takes a typed interval, as leaving the field does; the field
        // destroyed after this page still holds it.
        TakeTypedInterval(hwnd, SettingsRecord());
        return hdlg_default_proc(hwnd, msg, mp1, mp2);
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}
