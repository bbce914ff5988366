// Start-up, message loop and tear-down of the program talmo.
#include <cstdio>
#include <cstdlib>

#include "client_wnd.h"
#include "host/hsys.h"
#include "host/hwin.h"
#include "resources.h"
#include "switches.h"

// Shown once when online help cannot be set up; the monitor runs on without help.
static HHELP SetUpHelp(HWIN hwndClient) {
    HwHelpInit init{};
    init.help_table = 1;
    init.window_title = "Help for Talmo";
    init.library = "TALMO.HLP";
    char why[300] = "";
    HHELP hwndHelp = hhelp_create(&init, why, sizeof why);
    if (hwndHelp == nullptr || !hhelp_associate(hwndHelp, hwndClient)) {
        std::fprintf(stderr, "talmo: online help is not available: %s\n", why[0] ? why : "cannot attach help");
        hwin_message_box(HWIN_DESKTOP, "Help Error", "Help Error", HW_MB_OK | HW_MB_NOICON);
    }
    return hwndHelp;
}

int main(int argc, char** argv) {
    SWITCHES sw;
    ParseSwitches(argc, argv, &sw);
    fLogging = sw.fLogging;
    fLoadProfile = sw.fLoadProfile;

    WINDATA* pWinData = new WINDATA{};
    pWinData->cb = sizeof(WINDATA);
    pWinData->pOptions = new OPTIONSREC{};
    pWinData->pOptions->cb = OPTIONSREC_SIZE;
    pWinData->pDisplay = new DISPLAYREC{};
    pWinData->pFontInfo = new FONTINFO{};

    char why[256] = "";
    if (hwin_open_display(why, sizeof why) != 0) {
        std::fprintf(stderr, "talmo: %s\n", why);
        return 1;
    }
    hsys_init();  // reads the drive map now, so that its warnings come at start
    HQUEUE hqMain = hwin_queue_create();
    hwin_set_program_resources(&TalmoResources);

    char* pszClass = static_cast<char*>(std::calloc(10, 1));
    hwin_load_string(20, pszClass, 10);
    hwin_register_class(pszClass, ClientWndProc, HW_CS_SIZEREDRAW | HW_CS_SAVEBITS, 16);

    const uint32_t flFrame = HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU | HW_FRAME_SIZEBORDER | HW_FRAME_MINBUTTON |
                             HW_FRAME_ICON | HW_FRAME_ACCELTABLE | HW_FRAME_NOTASKLIST;
    pWinData->hwndFrame = hwin_frame_create(HWIN_DESKTOP, flFrame, "", 0, -1000, -10000, 0, 0, 1, 1);
    pWinData->hwndClient = hwin_create(pWinData->hwndFrame, pszClass, "", 0, -1000, -1000, 0, 0, 0,
                                       HW_ID_CLIENT, pWinData);
    std::free(pszClass);

    if (sw.fHelp) pWinData->hwndHelp = SetUpHelp(pWinData->hwndClient);

    HwMessage m;
    while (hwin_get_message(&m)) hwin_dispatch(&m);

    if (pWinData->hwndHelp) hhelp_destroy(pWinData->hwndHelp);
    hwin_destroy(pWinData->hwndFrame);
    hwin_queue_destroy(hqMain);
    delete pWinData->pDisplay;
    delete pWinData->pOptions;
    delete pWinData->pFontInfo;
    delete pWinData;
    return 0;
}
