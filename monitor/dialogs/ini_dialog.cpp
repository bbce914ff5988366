// Saving the settings, and dialog 600, which asks where to create TALMO.INI.
#include <cstdio>
#include <cstring>
#include <utility>

#include "host/hdlg_control.h"
#include "host/hdlg_modal.h"
#include "host/hdlg_msgbox.h"
#include "host/hprofile.h"
#include "host/hwin_queue.h"
#include "profile.h"
#include "swap_path.h"

// The reason is shown in one of three forms: on standard error while the program ends, as a fixed
// text for a busy file, where pszWhy is left out, or as pszWhy itself in an error box.
static void ShowSaveError(HWIN hwndOwner, const char* pszPath, int rc, const char* pszWhy) {
    if (rc == HPROF_ERR_ENDING) {
        // The program is on its way out: no box would be seen.
        std::fprintf(stderr, "talmo: the settings were not saved in %s: %s\n", pszPath, pszWhy);
        return;
    }
    char szText[700];
    if (rc == HPROF_ERR_BUSY)
        std::snprintf(szText, sizeof szText,
                      "The settings could not be saved in %s: the file is busy. Another program keeps its "
                      "folder locked. Please try again later.",
                      pszPath);
    else
        std::snprintf(szText, sizeof szText, "The settings could not be saved in %s: %s", pszPath, pszWhy);
    hwin_message_box(hwndOwner, szText, "Settings not saved", HW_MB_OK | HW_MB_ERROR);
}

// Where the dialog's writes are told, while a save that has a result to fill runs it.
static SAVERESULT* pDialogResult = nullptr;

// A settings file that the search finds is written in place, and a failure there is shown without
// opening the dialog. Only when none is found does the user choose a folder. pResult may be null
// when the caller wants no report.
void SaveOptions(WINDATA* pWinData, SAVERESULT* pResult) {
    char szPath[PROFILE_PATH_SIZE] = "";
    if (SearchProfile(szPath, sizeof szPath)) {
        char szWhy[300] = "";
        int rc = WriteProfileOptions(szPath, pWinData->pOptions, pWinData->pExtras, szWhy, sizeof szWhy);
        if (rc != 0) ShowSaveError(pWinData->hwndClient.Get(), szPath, rc, szWhy);
        DescribeSave(pResult, szPath, rc, szWhy);
        return;
    }
    // Filled in before the dialog runs, because cancelling writes nothing: this text then stands
    // as the answer unless an attempted write has been described since.
    if (pResult) {
        pResult->fSaved = 0;
        std::snprintf(pResult->szText, sizeof pResult->szText, "Not saved: no folder was chosen for %s.",
                      PROFILE_NAME);
    }
    // IniDlgProc receives only pWinData, so the result travels through the static pointer. The
    // previous pointer is put back afterwards, so a save started inside another does not lose the
    // outer one's result, and no pointer to a finished caller's record stays behind.
    SAVERESULT* pOuter = std::exchange(pDialogResult, pResult);
    hdlg_run(HWIN_DESKTOP, pWinData->hwndClient.Get(), IniDlgProc, 0, IDD_INIPATH, pWinData);
    pDialogResult = pOuter;
}

// OK: the typed directory with TALMO.INI appended. The dialog stays open when the file cannot
// be written, so that the user can correct the path or cancel.
static void SaveToTypedPath(HWIN hwnd, WINDATA* pWinData) {
    char szPath[PROFILE_PATH_SIZE];
    std::memset(szPath, 0, sizeof szPath);
    hdlg_query_item_text(hwnd, IDC_INIPATH, szPath, sizeof szPath);
    size_t cch = std::strlen(szPath);
    // Testing cch first keeps an empty field from reading before the buffer.
    const bool fSlash = cch > 0 && szPath[cch - 1] == '\\';
    const size_t cchNeeded = cch + (fSlash ? 0 : 1) + std::strlen(PROFILE_NAME);
    // cchNeeded leaves out the terminating NUL, hence >= and not >. For C:\VEM with TALMO.INI it
    // is 6 + 1 + 9 = 16, which takes 17 bytes. The two strcat calls below have no bound of their
    // own and rely on this test.
    if (cchNeeded >= sizeof szPath) {
        hwin_message_box(hwnd,
                         "The folder's path is too long for the settings file. Please enter a shorter one.",
                         "Settings not saved", HW_MB_OK | HW_MB_ERROR);
        return;
    }
    if (!fSlash) std::strcat(szPath, "\\");
    std::strcat(szPath, PROFILE_NAME);

    char szWhy[300] = "";
    int rc = WriteProfileOptions(szPath, pWinData->pOptions, pWinData->pExtras, szWhy, sizeof szWhy);
    // Told before the outcome is tested, so a failed attempt is reported even if the user then
    // cancels.
    DescribeSave(pDialogResult, szPath, rc, szWhy);
    if (rc != 0) {
        ShowSaveError(hwnd, szPath, rc, szWhy);
        return;
    }
    // Reached only after a successful write; both failure paths return earlier and leave the
    // dialog open.
    hwin_post(pWinData->hwndClient.Get(), UM_SAVEOPTIONS, 0, 0);
    hdlg_dismiss(hwnd, 0);
}

// Under the field, the folder on disk that the typed drive path stands for.
static void ShowFolderOnDisk(HWIN hwnd) {
    char szTyped[PROFILE_PATH_SIZE] = "", szText[PROFILE_FOLDER_TEXT_SIZE];
    hdlg_query_item_text(hwnd, IDC_INIPATH, szTyped, sizeof szTyped);
    DescribeProfileFolder(szTyped, szText, sizeof szText);
    hdlg_set_item_text(hwnd, IDC_INIPATH_DISK, szText);
}

HwResult IniDlgProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    switch (msg) {
    case HM_INITDLG: {
        hdlg_default_proc(hwnd, msg, mp1, mp2);
        // Keeps the WINDATA pointer that SaveOptions handed to hdlg_run, for the OK button to
        // fetch later.
        hwin_set_ptr(hwnd, 0, reinterpret_cast<void*>(mp2));
        // Drive 1 gives A and drive 3 gives C, so 3 yields C:\VEM. The seven bytes hold exactly
        // these six characters and the NUL.
        char szDefault[7] = {static_cast<char>(64 + QueryBootDrive()), ':', '\\', 'V', 'E', 'M', '\0'};
        hdlg_set_item_text(hwnd, IDC_INIPATH, szDefault);
        ShowFolderOnDisk(hwnd);
        return 1;
    }
    case HM_CONTROL:
        // The low 16 bits of mp1 name the control and the bits above them the notification, so
        // only edits of the path field refresh the folder text.
        if ((mp1 & 0xFFFF) == IDC_INIPATH && (mp1 >> 16) == HW_EN_CHANGE) ShowFolderOnDisk(hwnd);
        return 0;
    case HM_COMMAND:
        switch (static_cast<uint16_t>(mp1)) {
        case DID_OK: SaveToTypedPath(hwnd, static_cast<WINDATA*>(hwin_query_ptr(hwnd, 0))); break;
        case DID_CANCEL: hdlg_dismiss(hwnd, 0); break;
        default: break;
        }
        return 0;
    default: break;
    }
    return hdlg_default_proc(hwnd, msg, mp1, mp2);
}
