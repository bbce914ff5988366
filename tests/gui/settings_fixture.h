// Shared by the settings library's tests: the notebook opened on a record of the test's own, a
// stand-in client window that records what the pages tell it, and the pages by their order.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "ctl_class.h"
#include "extras.h"
#include "host_dialog_fixture.h"
#include "htesting.h"
#include "monitor.h"
#include "options.h"
#include "resources.h"
#include "talmodll.h"

namespace settingstest {

using dlgtest::Notice;
using hosttest::kPatience;
using hosttest::PumpUntil;

// A helper thread runs code on the UI thread by sending it to the stand-in client.
constexpr HwMsg kRunOnUi = HM_USER + 0x71;

inline std::vector<HwMsg> g_told;      // the private messages the client got, in order
inline OPTIONSREC* g_record = nullptr; // the record the client keeps fFrameControls in
inline std::string g_font;             // the notebook's font attribute, given at HM_CREATE

// The program's client window, as far as the pages can tell: it hears UM_*, keeps
// fFrameControls on UM_FRAMESHOW and UM_FRAMEHIDE, and answers 0.
inline HwResult StandInClient(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    if (msg == kRunOnUi) {
        (*reinterpret_cast<const std::function<void()>*>(mp1))();
        return 0;
    }
    if ((msg >= UM_REFRESH && msg <= UM_NOTEBOOKCLOSED) || msg == UM_WARNINGSCHANGED) {
        g_told.push_back(msg);
        if (msg == UM_FRAMEHIDE && g_record) g_record->fFrameControls = 0;
        if (msg == UM_FRAMESHOW && g_record) g_record->fFrameControls = 1;
        return 0;
    }
    return hwin_default_proc(hwnd, msg, mp1, mp2);
}

// The notebook's procedure, with the test's font given before the dialog is laid out.
inline HwResult NotebookWithFont(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    if (msg == HM_CREATE && !g_font.empty())
        hwin_set_attr(hwnd, HW_ATTR_FONT, g_font.c_str(), g_font.size() + 1);
    return OPTIONSDLGPROC(hwnd, msg, mp1, mp2);
}

// Pages in notebook order.
enum Page : size_t { kSwapper, kFree, kMisc, kFont, kSave };

class SettingsGui : public dlgtest::DialogGui {
  protected:
    void SetUp() override {
        DialogGui::SetUp();
        hwin_set_program_resources(&TalmoResources);
        g_told.clear();
        g_font.clear();
        rec_ = OPTIONSREC{};
        rec_.cb = OPTIONSREC_SIZE;
        SetDefaultOptions(&rec_);
        g_record = &rec_;
        client_ = MakeOwner(StandInClient);
        data_.cb = sizeof data_;
        SetDefaultExtras(&extras_);
        data_.pExtras = &extras_;
        data_.hwndFrame = owner_frame_;
        data_.hwndClient.Set(client_);
        data_.pOptions = &rec_;
    }
    void TearDown() override {
        if (nb_ && hwin_is_window(nb_)) hwin_destroy(nb_);
        g_record = nullptr;
        DialogGui::TearDown();
    }

    // Opens the notebook on rec_, as the program does, with a font of its own when one is given.
    HWIN Open(const std::string& font = "") {
        g_font = font;
        nb_ = hdlg_load(HWIN_DESKTOP, client_, NotebookWithFont, 0, IDD_SETTINGS, &data_);
        return nb_;
    }
    HWIN Book() { return hdlg_item(nb_, IDC_NOTEBOOK); }
    HWIN PageWindow(size_t index) {
        HdlgPageProbe p{};
        return hdlg_probe_notebook_page(Book(), index, &p) ? p.window : 0;
    }
    void Turn(size_t index) {
        HdlgPageProbe p{};
        hdlg_probe_notebook_page(Book(), index, &p);
        hwin_send(Book(), HM_NB_TURNTOPAGE, p.id, 0);
    }
    // What a click (or Space) on the control does: it toggles or checks it, and notifies.
    void Press(size_t page, uint16_t id) {
        ASSERT_TRUE(winsys::control_press(hdlg_item(PageWindow(page), id)));
    }
    bool Checked(size_t page, uint16_t id) {
        return hdlg_send_item(PageWindow(page), id, HM_BTN_QUERYCHECK, 0, 0) != 0;
    }
    bool Visible(size_t page, uint16_t id) { return hwin_is_visible(hdlg_item(PageWindow(page), id)) != 0; }
    // The messages posted to the client arrive once the loop has run.
    std::vector<HwMsg> Told() {
        hwin_pump(0.05);
        std::vector<HwMsg> out = g_told;
        g_told.clear();
        return out;
    }
    uint16_t FocusId() { return hwin_id(hwin_query_focus()); }

    OPTIONSREC rec_{};
    EXTRASREC extras_{};
    WINDATA data_{};
    HWIN client_ = 0;
    HWIN nb_ = 0;
};

// A host environment whose drive map holds exactly the drives named (letters with folders).
class DriveMapHost {
  public:
    explicit DriveMapHost(const std::string& letters) {
        const char* old = std::getenv("TALMO_HOST");
        if (old) old_ = old;
        std::string map;
        for (char c : letters) {
            std::string folder = std::string("drive_") + static_cast<char>(c - 'A' + 'a');
            std::filesystem::create_directories(dir_.path() + "/" + folder);
            map += std::string(1, c) + ": " + folder + "\n";
        }
        std::ofstream(dir_.path() + "/drives") << map << "boot " << letters[0] << ":\n";
        setenv("TALMO_HOST", dir_.path().c_str(), 1);
        hsys_reload_for_tests();
    }
    ~DriveMapHost() {
        if (old_.empty())
            unsetenv("TALMO_HOST");
        else
            setenv("TALMO_HOST", old_.c_str(), 1);
        hsys_reload_for_tests();
    }

  private:
    testsupport::TempDir dir_;
    std::string old_;
};

} // namespace settingstest
