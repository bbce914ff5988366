// The Swapper and Free pages: one procedure run with two parameter sets.
#include "host/hdlg_control.h"
#include "host/hdlg_dialog.h"
#include "host/hwin_queue.h"
#include "settings.h"

// Everything in which the two pages differ: control ids, and pointers to members of OPTIONSREC
// through which the shared functions reach a page's own fields, as in pOptions->*pPage->pfLine.
// Both tables below are filled by position, so a field added or moved here must be added or moved
// in each of them.
struct UNITPAGE {
    USHORT idLine, idExtra;                   // check boxes
    USHORT idBytes, idKilobytes, idMegabytes; // radio buttons, also the stored unit values
    USHORT idDecimals, idDecimalsLabel;       // the spin button and its label
    BOOL32 OPTIONSREC::*pfLine;
    BOOL32 OPTIONSREC::*pfExtra;
    USHORT OPTIONSREC::*pusUnit;
    ULONG OPTIONSREC::*pulDecimals;
};

static const UNITPAGE SwapPage = {
    IDC_SWAP_SHOW,
    IDC_SWAP_SHOWMAX,
    IDC_SWAP_BYTES,
    IDC_SWAP_KILOBYTES,
    IDC_SWAP_MEGABYTES,
    IDC_SWAP_DECIMALS,
    IDC_SWAP_DECLABEL,
    &OPTIONSREC::fShowSwap,
    &OPTIONSREC::fShowSwapMax,
    &OPTIONSREC::usSwapUnit,
    &OPTIONSREC::ulSwapDecimals,
};
static const UNITPAGE FreePage = {
    IDC_FREE_SHOW,
    IDC_FREE_SHOWMIN,
    IDC_FREE_BYTES,
    IDC_FREE_KILOBYTES,
    IDC_FREE_MEGABYTES,
    IDC_FREE_DECIMALS,
    IDC_FREE_DECLABEL,
    &OPTIONSREC::fShowFree,
    &OPTIONSREC::fShowFreeMin,
    &OPTIONSREC::usFreeUnit,
    &OPTIONSREC::ulFreeDecimals,
};

// The label, then the spin button: shown exactly while the unit is megabytes.
static void ShowDecimalControls(HWIN hwnd, const UNITPAGE* pPage, int fShow) {
    hwin_show(hdlg_item(hwnd, pPage->idDecimalsLabel), fShow);
    hwin_show(hdlg_item(hwnd, pPage->idDecimals), fShow);
}

// Loads the controls from the record. A stored unit that matches none of the three ids checks no
// radio button and leaves the decimals controls as the dialog was loaded.
static void InitUnitPage(HWIN hwnd, const UNITPAGE* pPage) {
    OPTIONSREC* pOptions = SettingsRecord();
    // The upper limit goes first, then the lower: 0 to 3 decimals.
    hdlg_send_item(hwnd, pPage->idDecimals, HM_SPIN_SETLIMITS, 3, 0);
    hdlg_send_item(hwnd, pPage->idDecimals, HM_SPIN_SETVALUE, pOptions->*pPage->pulDecimals, 0);
    if (pOptions->*pPage->pfLine == 1) hdlg_send_item(hwnd, pPage->idLine, HM_BTN_SETCHECK, 1, 0);
    if (pOptions->*pPage->pfExtra == 1) hdlg_send_item(hwnd, pPage->idExtra, HM_BTN_SETCHECK, 1, 0);
    const USHORT usUnit = pOptions->*pPage->pusUnit;
    if (usUnit == pPage->idBytes || usUnit == pPage->idKilobytes) {
        // The stored unit is itself the id of the button to check, so no mapping is needed.
        hdlg_send_item(hwnd, usUnit, HM_BTN_SETCHECK, 1, 0);
        ShowDecimalControls(hwnd, pPage, 0);
    } else if (usUnit == pPage->idMegabytes) {
        hdlg_send_item(hwnd, usUnit, HM_BTN_SETCHECK, 1, 0);
        ShowDecimalControls(hwnd, pPage, 1);
    }
}

// Writes each change into the record at once; there is no OK step on these pages. A click on a
// control outside the table changes no field but still asks for the refresh.
static void UnitPageControl(HWIN hwnd, const UNITPAGE* pPage, USHORT id, USHORT usNotice) {
    OPTIONSREC* pOptions = SettingsRecord();
    if (usNotice == HW_BN_CLICKED) {
        if (id == pPage->idLine) {
            pOptions->*pPage->pfLine = IsChecked(hwnd, id);
        } else if (id == pPage->idExtra) {
            pOptions->*pPage->pfExtra = IsChecked(hwnd, id);
        } else if (id == pPage->idBytes || id == pPage->idKilobytes) {
            ShowDecimalControls(hwnd, pPage, 0);
            pOptions->*pPage->pusUnit = id;
        } else if (id == pPage->idMegabytes) {
            ShowDecimalControls(hwnd, pPage, 1);
            pOptions->*pPage->pusUnit = id;
        }
        // Posted after the record is written, so the client window finds the new value when it
        // takes the message from its queue.
        hwin_post(hwndClientWnd, UM_REFRESH, 0, 0);
    } else if (usNotice == HW_SPN_ENDSPIN) {
        int32_t lValue = 0;
        // The control writes its number through the pointer; lValue starts at 0 in case nothing is
        // written.
        hdlg_send_item(hwnd, pPage->idDecimals, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&lValue), 0);
        pOptions->*pPage->pulDecimals = static_cast<ULONG>(lValue);
        hwin_post(hwndClientWnd, UM_REFRESH, 0, 0);
    }
}

static HwResult UnitPageProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2, const UNITPAGE* pPage) {
    switch (msg) {
    case HM_INITDLG:
        hdlg_default_proc(hwnd, msg, mp1, mp2);
        InitUnitPage(hwnd, pPage);
        return 1;
    case HM_CONTROL:
        // The control's id is in the low 16 bits of mp1 and the notice in the high 16: 0x00020191
        // gives id 0x0191 and notice 2.
        UnitPageControl(hwnd, pPage, static_cast<USHORT>(mp1 & 0xFFFF), static_cast<USHORT>(mp1 >> 16));
        return 0;
    case HM_COMMAND: return 0; // a page ends nothing
    default: return hdlg_default_proc(hwnd, msg, mp1, mp2);
    }
}

// A dialog procedure has no parameter for the table, so each page has its own entry point that
// supplies it.
HwResult SWAPDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    return UnitPageProc(hwnd, msg, mp1, mp2, &SwapPage);
}

HwResult FREEDLGPROC(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    return UnitPageProc(hwnd, msg, mp1, mp2, &FreePage);
}
