// Start-up and tear-down of the program, apart from its message loop.
#include "startup.h"

#include <cstdio>
#include <cstdlib>

#include "client_wnd.h"
#include "extras.h"
#include "history_store.h"
#include "host/hdlg_msgbox.h"
#include "host/hhelp.h"
#include "host/hsys.h"
#include "host/hthread.h"
#include "host/hwin_display.h"
#include "host/hwin_frame.h"
#include "host/hwin_queue.h"
#include "monitor_thread.h"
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

bool StartTalmo(const SWITCHES* pSwitches, TALMOSESSION* pSession) {
    fLogging = pSwitches->fLogging;
    fLoadProfile = pSwitches->fLoadProfile;

    char why[256] = "";
    if (!hwin_open_display(why, sizeof why)) {
        std::fprintf(stderr, "talmo: %s\n", why);
        return false;
    }
    hwin_on_display_lost(StopMonitorThread);

    WINDATA* pWinData = new WINDATA{};
    pWinData->cb = sizeof(WINDATA);
    pWinData->pOptions = new OPTIONSREC{};
    pWinData->pOptions->cb = OPTIONSREC_SIZE;
    pWinData->pDisplay = new DISPLAYREC{};
    pWinData->pFontInfo = new FONTINFO{};
    pWinData->pExtras = new EXTRASREC{};
    SetDefaultExtras(pWinData->pExtras);
    pWinData->pHistory = HistoryCreate(); // without one there is no history, and nothing else is lost
    pSession->pWinData = pWinData;

    hsys_init(); // reads the drive map now, so that its warnings come at start
    pSession->hqMain = hwin_queue_create();
    hwin_set_program_resources(&TalmoResources);

    char* pszClass = static_cast<char*>(std::calloc(CCH_CLASSNAME, 1));
    hwin_load_string(IDS_CLASSNAME, pszClass, CCH_CLASSNAME);
    hwin_register_class(pszClass, ClientWndProc, HW_CS_SIZEREDRAW, 16);

    const uint32_t flFrame = HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU | HW_FRAME_SIZEBORDER | HW_FRAME_MINBUTTON |
                             HW_FRAME_ICON | HW_FRAME_ACCELTABLE | HW_FRAME_NOTASKLIST;
    pWinData->hwndFrame =
        hwin_frame_create(HWIN_DESKTOP, flFrame, "", 0, -1000, -10000, 0, 0, ID_FRAME, ID_RESOURCE);
    // The measurement thread already reads hwndClient: the client stored it during its creation.
    pWinData->hwndClient.Set(
        hwin_create(pWinData->hwndFrame, pszClass, "", 0, -1000, -1000, 0, 0, 0, HW_ID_CLIENT, pWinData));
    std::free(pszClass);

    if (pSwitches->fHelp) pWinData->hwndHelp = SetUpHelp(pWinData->hwndClient.Get());
    return true;
}

int EndTalmo(TALMOSESSION* pSession) {
    WINDATA* pWinData = pSession->pWinData;
    // The measurement thread may be waiting in a send to the client: destroying the windows
    // releases it, and it ends before the records it writes are freed.
    hthr_request_quit();
    if (pWinData->hwndHelp) hhelp_destroy(pWinData->hwndHelp);
    hwin_destroy(pWinData->hwndFrame);
    StopMonitorThread();
    hwin_queue_destroy(pSession->hqMain);
    delete pWinData->pDisplay;
    delete pWinData->pOptions;
    delete pWinData->pFontInfo;
    delete pWinData->pExtras;
    HistoryDestroy(pWinData->pHistory);
    delete pWinData;
    pSession->pWinData = nullptr;
    return MonitorExitStatus();
}
