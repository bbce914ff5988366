// Online help for the client window and every dialog, set up once the window shows its figures.
#include "online_help.h"

#include <cstdio>

#include "host/hdlg_msgbox.h"
#include "host/hhelp.h"
#include "resources.h"

// Shown once when online help cannot be set up; the monitor runs on without help.
static HHELP SetUpHelp(HWIN hwndClient) {
    HwHelpInit init{};
    init.help_table = IDH_TABLE;
    init.window_title = "Help for Talmo";
    init.library = "TALMO.HLP";
    char why[2048] = "";
    HHELP hwndHelp = hhelp_create(&init, why, sizeof why);
    if (hwndHelp == nullptr || !hhelp_associate(hwndHelp, hwndClient)) {
        // The same words in the box and on standard error: a user who started Talmo from a menu
        // sees only the box.
        const char* pszWhy = why[0] ? why : "cannot attach help";
        std::fprintf(stderr, "talmo: online help is not available: %s\n", pszWhy);
        char szText[sizeof why + 80];
        std::snprintf(szText, sizeof szText, "Online help is not available: %s. Talmo runs without help.",
                      pszWhy);
        hwin_message_box(HWIN_DESKTOP, szText, "Help Error", HW_MB_OK | HW_MB_NOICON);
    }
    return hwndHelp;
}

void SetUpOnlineHelp(WINDATA* pWinData) {
    if (pWinData->hwndHelp == nullptr) pWinData->hwndHelp = SetUpHelp(pWinData->hwndClient.Get());
}
