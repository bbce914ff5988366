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

    // Reading and parsing the help library waits until the window shows its figures: the first
    // paint posts UM_SETUPHELP (SetUpOnlineHelp).
    pWinData->fHelpWanted = pSwitches->fHelp != 0;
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
