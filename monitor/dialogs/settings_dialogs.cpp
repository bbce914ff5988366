// The dialogs of the settings library that the client window opens: the notebook and the about box.
#include "settings_dialogs.h"

#include "host/hdlg_modal.h"
#include "host/hwin_queue.h"
#include "talmodll.h"

// The notebook the program opened; only one is open at a time, so the library's two handles
// always name it.
static HWIN hwndNotebook = 0;

void OpenSettingsNotebook(HWIN hwndClient, WINDATA* pWinData) {
    if (hwndNotebook && hwin_is_window(hwndNotebook)) {
        hwin_set_pos(hwndNotebook, 0, 0, 0, 0, HW_POS_SHOW | HW_POS_ACTIVATE);
        return;
    }
    hwndNotebook = hdlg_load(HWIN_DESKTOP, hwndClient, OPTIONSDLGPROC, 0, IDD_SETTINGS, pWinData);
}

void SettingsChangedOutside(void) {
    if (hwndNotebook) hwin_post(hwndNotebook, UM_OPTIONSCHANGED, 0, 0);
}

void SettingsNotebookClosed(void) {
    hwndNotebook = 0;
}

void CloseSettingsNotebook(void) {
    if (hwndNotebook) hwin_destroy(hwndNotebook);
    hwndNotebook = 0;
}

void RunAboutBox(HWIN hwndClient) {
    hdlg_run(HWIN_DESKTOP, hwndClient, ABOUTDLGPROC, 0, IDD_ABOUT, nullptr);
}
