// The warnings dialog: the warning and critical levels and their units, the horizon, the
// desktop notices, the sound and the snooze. OK takes them all; Cancel none.
#include <cstdio>
#include <ctime>

#include "extras.h"
#include "host/hdlg_control.h"
#include "host/hdlg_dialog.h"
#include "host/hnotify.h"
#include "host/hwin_queue.h"
#include "settings.h"

// Edits the warning settings on a working copy and commits them together. Opening the dialog loads
// the controls and the pending snooze time from two records: the extras, and the main settings
// record, which holds the critical level in megabytes. Clicks then change only the controls and
// that pending time. OK reads everything back into the records and afterwards tells the client
// window, while Cancel just dismisses. The pending time is one variable for the whole library,
// loaded afresh at each opening, so the code counts on one such dialog at a time.
#define SNOOZE_SECONDS 3600

// The snooze the dialog shows: when it ends, 0 for none. Taken only with OK.
static int64_t lSnoozeUntil = 0;

// The host writes the number through the pointer passed as a parameter; the result is 0 if it
// writes nothing.
static int32_t SpinValue(HWIN hwnd, USHORT id) {
    int32_t lValue = 0;
    hdlg_send_item(hwnd, id, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&lValue), 0);
    return lValue;
}

// A level's spin button offers what its unit allows: 1 to 99 per cent; for the warning level
// 0 (off) to WARN_LEVEL_MAX_MEGABYTES, for the critical level the Misc page's threshold range.
static void SetLevelLimits(HWIN hwnd, USHORT idSpin, bool fPercent) {
    const bool fWarning = idSpin == IDC_WARN_LEVEL;
    const int32_t lHigh = fPercent   ? WARN_LEVEL_MAX_PERCENT
                          : fWarning ? WARN_LEVEL_MAX_MEGABYTES
                                     : MINFREE_MB_HIGHEST;
    // The warning level is tested before the unit, so it can be 0 in per cent as well as in
    // megabytes. The critical level has no such setting: its per cent range starts at 1.
    const int32_t lLow = fWarning ? 0 : fPercent ? 1 : MINFREE_MB_LOWEST;
    hdlg_send_item(hwnd, idSpin, HM_SPIN_SETLIMITS, static_cast<HwParam>(lHigh), static_cast<HwParam>(lLow));
}

static void ShowSnooze(HWIN hwnd) {
    char szUntil[48] = "";
    const time_t tUntil = static_cast<time_t>(lSnoozeUntil);
    // A snooze that has already ended looks like none: the text stays empty, and the empty text in
    // turn clears the box. The pending time itself is not changed here.
    if (lSnoozeUntil > time(nullptr)) {
        struct tm tmUntil {};
        localtime_r(&tUntil, &tmUntil);
        std::strftime(szUntil, sizeof szUntil, "until %H:%M", &tmUntil);
    }
    SetCheck(hwnd, IDC_WARN_SNOOZE, szUntil[0] != '\0');
    hdlg_set_item_text(hwnd, IDC_WARN_SNOOZEUNTIL, szUntil);
}

static void InitWarnings(HWIN hwnd) {
    const EXTRASREC* pExtras = pSettingsExtras;
    const OPTIONSREC* pOptions = SettingsRecord();
    const bool fWarnPercent = pExtras->usWarnUnit == LEVEL_UNIT_PERCENT;
    // The limits come before the number, so that the number meets the range of the unit it was
    // stored in.
    SetLevelLimits(hwnd, IDC_WARN_LEVEL, fWarnPercent);
    hdlg_send_item(hwnd, IDC_WARN_LEVEL, HM_SPIN_SETVALUE, pExtras->ulWarnLevel, 0);
    SetCheck(hwnd, fWarnPercent ? IDC_WARN_LEVELPERCENT : IDC_WARN_LEVELMB, 1);
    const bool fCritPercent = pExtras->usCriticalUnit == LEVEL_UNIT_PERCENT;
    SetLevelLimits(hwnd, IDC_WARN_CRIT, fCritPercent);
    // The critical level has a separate number for each unit. The megabytes are the same field
    // that the Misc page shows as its threshold.
    hdlg_send_item(hwnd, IDC_WARN_CRIT, HM_SPIN_SETVALUE,
                   fCritPercent ? pExtras->ulCriticalPercent : pOptions->ulMinFreeMB, 0);
    SetCheck(hwnd, fCritPercent ? IDC_WARN_CRITPERCENT : IDC_WARN_CRITMB, 1);
    hdlg_send_item(hwnd, IDC_WARN_HORIZON, HM_SPIN_SETLIMITS, HORIZON_MAX_MINUTES, 0);
    hdlg_send_item(hwnd, IDC_WARN_HORIZON, HM_SPIN_SETVALUE, pExtras->ulHorizonMinutes, 0);
    SetCheck(hwnd, IDC_WARN_NOTIFY, pExtras->fNotify);
    SetCheck(hwnd, IDC_WARN_SOUND, pExtras->fSound);
    char szServer[96] = "";
    // The description is asked for only if notices are on when the dialog opens; otherwise the
    // text is set empty.
    if (pExtras->fNotify) hnotify_describe(szServer, sizeof szServer);
    hdlg_set_item_text(hwnd, IDC_WARN_SERVER, szServer);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // Halves of 1 and 5 give 4294967301.
    lSnoozeUntil = static_cast<int64_t>(static_cast<uint64_t>(pExtras->ulSnoozeUntilHi) << 32 |
                                        pExtras->ulSnoozeUntilLo);
    ShowSnooze(hwnd);
}

// Everything as the dialog shows it, into the records; the client window follows.
static void AcceptWarnings(HWIN hwnd) {
    EXTRASREC* pExtras = pSettingsExtras;
    OPTIONSREC* pOptions = SettingsRecord();
    pExtras->usWarnUnit = IsChecked(hwnd, IDC_WARN_LEVELPERCENT) ? LEVEL_UNIT_PERCENT : LEVEL_UNIT_MEGABYTES;
    pExtras->ulWarnLevel = static_cast<ULONG>(SpinValue(hwnd, IDC_WARN_LEVEL));
    // Just the chosen unit's number is overwritten; the other keeps its last value.
    if (IsChecked(hwnd, IDC_WARN_CRITPERCENT)) {
        pExtras->usCriticalUnit = LEVEL_UNIT_PERCENT;
        pExtras->ulCriticalPercent = static_cast<ULONG>(SpinValue(hwnd, IDC_WARN_CRIT));
    } else {
        pExtras->usCriticalUnit = LEVEL_UNIT_MEGABYTES;
        pOptions->ulMinFreeMB = static_cast<ULONG>(SpinValue(hwnd, IDC_WARN_CRIT));
    }
    pExtras->ulHorizonMinutes = static_cast<ULONG>(SpinValue(hwnd, IDC_WARN_HORIZON));
    pExtras->fNotify = IsChecked(hwnd, IDC_WARN_NOTIFY);
    pExtras->fSound = IsChecked(hwnd, IDC_WARN_SOUND);
    // Splits the time as InitWarnings joins it: 4294967301 is stored as low 5 and high 1. A
    // negative time is stored as 0, no snooze.
    const uint64_t ulUntil = lSnoozeUntil > 0 ? static_cast<uint64_t>(lSnoozeUntil) : 0u;
    pExtras->ulSnoozeUntilLo = static_cast<ULONG>(ulUntil);
    pExtras->ulSnoozeUntilHi = static_cast<ULONG>(ulUntil >> 32);
    // Sent last, when both records are complete, so that the client window does not find a mixture
    // of old and new settings.
    hwin_send(hwndClientWnd, UM_WARNINGSCHANGED, 0, 0);
}

// The critical level as the dialog shows it, against its warning level.
static bool CriticalAllowed(HWIN hwnd) {
    const USHORT usWarnUnit =
        IsChecked(hwnd, IDC_WARN_LEVELPERCENT) ? LEVEL_UNIT_PERCENT : LEVEL_UNIT_MEGABYTES;
    const USHORT usCritUnit =
        IsChecked(hwnd, IDC_WARN_CRITPERCENT) ? LEVEL_UNIT_PERCENT : LEVEL_UNIT_MEGABYTES;
    return CriticalLevelAllowed(hwnd, IDC_WARN_CRIT, static_cast<ULONG>(SpinValue(hwnd, IDC_WARN_CRIT)),
                                usCritUnit, static_cast<ULONG>(SpinValue(hwnd, IDC_WARN_LEVEL)), usWarnUnit);
}

// A unit button: the spin button beside it takes that unit's range, keeping its number where
// the range has it.
static void WarningsControl(HWIN hwnd, USHORT id, USHORT usNotice) {
    // Spin notices need no handling, as the numbers are read from the controls on OK.
    if (usNotice != HW_BN_CLICKED) return;
    switch (id) {
    case IDC_WARN_LEVELPERCENT:
    // The two ids share one call, and the comparison tells it which unit was clicked. The number
    // is not converted between units.
    case IDC_WARN_LEVELMB: SetLevelLimits(hwnd, IDC_WARN_LEVEL, id == IDC_WARN_LEVELPERCENT); break;
    case IDC_WARN_CRITPERCENT:
    case IDC_WARN_CRITMB: SetLevelLimits(hwnd, IDC_WARN_CRIT, id == IDC_WARN_CRITPERCENT); break;
    case IDC_WARN_SNOOZE:
        // The hour runs from the click, not from OK: checked at 14:10 and accepted at 14:20, the
        // snooze still ends at 15:10. Unchecking sets 0, which ends a stored snooze once OK is
        // pressed.
        lSnoozeUntil =
            IsChecked(hwnd, IDC_WARN_SNOOZE) ? static_cast<int64_t>(time(nullptr)) + SNOOZE_SECONDS : 0;
        ShowSnooze(hwnd);
        break;
    default: break;
    }
}

HwResult WARNDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG: InitWarnings(hwnd); return 1;
    case HM_CONTROL:
        WarningsControl(hwnd, static_cast<USHORT>(mp1 & 0xFFFF), static_cast<USHORT>(mp1 >> 16));
        return 0;
    case HM_COMMAND:
        switch (static_cast<USHORT>(mp1 & 0xFFFF)) {
        case DID_OK:
            if (!CriticalAllowed(hwnd)) break; // the dialog stays, on the critical level
            AcceptWarnings(hwnd);
            hdlg_dismiss(hwnd, 1);
            break;
        case DID_CANCEL: hdlg_dismiss(hwnd, 0); break;
        default: break;
        }
        return 0;
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}
