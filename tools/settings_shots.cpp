// Screenshots of the settings notebook's pages, the drive selection, the warnings and the about box at a
// dialog font size, for the docs and for looking at the layouts: settings_shots DIR [POINTS...].
// TALMO_SHOTS_TAG, when set, is added to the file names ("-10pt-192dpi.png").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "extras.h"
#include "host/hdlg.h"
#include "host/hsys.h"
#include "htesting.h"
#include "monitor.h"
#include "options.h"
#include "resources.h"
#include "talmodll.h"

namespace {

char szFont[32] = "";

// The notebook and the free-standing dialogs take the font before their controls are made.
template <HwProc Proc> HwResult WithFont(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    if (msg == HM_CREATE && szFont[0]) hwin_set_attr(hwnd, HW_ATTR_FONT, szFont, std::strlen(szFont) + 1);
    return Proc(hwnd, msg, mp1, mp2);
}

void Settle(double seconds = 0.3) {
    hwin_pump(seconds);
}

bool Shoot(HWIN frame, const std::string& file) {
    Settle();
    std::string cmd = "import -window " + std::to_string(hwin_x11_window(frame)) + " '" + file + "'";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "settings_shots: %s failed\n", cmd.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_shots DIR [POINTS...]\n");
        return 2;
    }
    hsys_set_identity("talmo", "TALMO_HOST");
    char why[256] = "";
    if (!hwin_open_display(why, sizeof why)) {
        std::fprintf(stderr, "settings_shots: %s\n", why);
        return 1;
    }
    HQUEUE hq = hwin_queue_create();
    hwin_set_program_resources(&TalmoResources);
    const std::string dir = argv[1];
    std::vector<int> points;
    for (int i = 2; i < argc; i++)
        points.push_back(std::atoi(argv[i]));
    if (points.empty()) points = {10};

    // A stand-in for the program's client window, and settings that show every control.
    hwin_register_class("ShotsClient", hwin_default_proc, 0, 16);
    HWIN frame = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS, "Talmo", 0, 0, 0, 0, 0, 1, 1);
    OPTIONSREC options{};
    options.cb = OPTIONSREC_SIZE;
    SetDefaultOptions(&options);
    options.usSwapUnit = UNIT_SWAP_MEGABYTES;
    options.ulSwapDecimals = 2;
    options.usFreeUnit = UNIT_FREE_MEGABYTES;
    options.ulFreeDecimals = 1;
    options.fMinFreeAlarm = 1;
    options.flDrives.Set(1u << 2);
    EXTRASREC extras{};
    SetDefaultExtras(&extras);
    WINDATA data{};
    data.cb = sizeof data;
    data.pExtras = &extras;
    data.hwndFrame = frame;
    data.pOptions = &options;
    data.hwndClient.Set(
        hwin_create(frame, "ShotsClient", "", HW_WS_VISIBLE, 0, 0, 0, 0, 0, HW_ID_CLIENT, &data));

    bool ok = true;
    for (int pt : points) {
        std::snprintf(szFont, sizeof szFont, "%d.DejaVu Sans", pt);
        std::string suffix = "-"; // appended: "-" + std::to_string(pt) trips GCC 12's -Wrestrict at -O3
        suffix += std::to_string(pt);
        suffix += "pt";
        if (const char* tag = std::getenv("TALMO_SHOTS_TAG"); tag && *tag) {
            suffix += '-';
            suffix += tag;
        }
        suffix += ".png";
        HWIN nb =
            hdlg_load(HWIN_DESKTOP, data.hwndClient.Get(), WithFont<OPTIONSDLGPROC>, 0, IDD_SETTINGS, &data);
        HWIN book = hdlg_item(nb, IDC_NOTEBOOK);
        const char* names[] = {"swapper", "free", "misc", "font", "save"};
        for (size_t i = 0; i < 5; i++) {
            HdlgPageProbe page{};
            hdlg_probe_notebook_page(book, i, &page);
            hwin_send(book, HM_NB_TURNTOPAGE, page.id, 0);
            ok = Shoot(nb, dir + "/page-" + names[i] + suffix) && ok;
        }
        // The warnings dialog, as the Misc page opens it.
        HWIN warnings = hdlg_load(HWIN_DESKTOP, hwin_child_by_id(nb, IDD_MISCPAGE), WithFont<WARNDLGPROC>, 0,
                                  IDD_WARNINGS, nullptr);
        ok = Shoot(warnings, dir + "/warnings" + suffix) && ok;
        hwin_destroy(warnings);
        hwin_destroy(nb);
        HWIN drives =
            hdlg_load(HWIN_DESKTOP, data.hwndClient.Get(), WithFont<DRIVESDLGPROC>, 0, IDD_DRIVES, nullptr);
        ok = Shoot(drives, dir + "/drives" + suffix) && ok;
        hwin_destroy(drives);
        HWIN about =
            hdlg_load(HWIN_DESKTOP, data.hwndClient.Get(), WithFont<ABOUTDLGPROC>, 0, IDD_ABOUT, nullptr);
        ok = Shoot(about, dir + "/about" + suffix) && ok;
        hwin_destroy(about);
    }
    hwin_destroy(frame);
    hwin_queue_destroy(hq);
    return ok ? 0 : 1;
}
