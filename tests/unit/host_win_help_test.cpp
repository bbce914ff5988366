// The help manager without a display: finding the library, setting up an instance, how the help
// tables answer for a window and a control, and the program's own library.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "dialogs.h"
#include "help_library.h"
#include "host/hdlg.h"
#include "host/hwin.h"
#include "resource_ids.h"
#include "resources.h"
#include "scoped_env.h"
#include "win_help.h"

namespace {

namespace fs = std::filesystem;

// Two folders, one holding the library, and one unreadable copy; the program's resources.
class HostWinHelp : public ::testing::Test {
  protected:
    void SetUp() override {
        before_ = hwin_program_resources();
        hwin_set_program_resources(&TalmoResources);
        root_ = fs::temp_directory_path() / ("talmo-help-" + std::to_string(getpid()));
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
        // Every panel the help table names, and nothing else.
        std::vector<uint16_t> panels;
        ASSERT_TRUE(winsys::help_table_panels(&TalmoResources, IDH_TABLE, &panels));
        std::string all;
        for (uint16_t p : panels)
            all += "[" + std::to_string(p) + "] Panel " + std::to_string(p) + "\nText.\n";
        std::ofstream(root_ / "b" / "HOSTTEST.HLP") << all;
        std::ofstream(root_ / "a" / "DAMAGED.HLP") << all << "{\n";
        std::ofstream(root_ / "a" / "SHORT.HLP") << "[51] Only the first\n";
        std::ofstream(root_ / "a" / "LOCKED.HLP") << all;
        chmod((root_ / "a" / "LOCKED.HLP").c_str(), 0);
    }
    void TearDown() override {
        fs::remove_all(root_);
        hwin_set_program_resources(before_);
    }
    std::string Dir(const char* sub) const { return (root_ / sub).string(); }
    fs::path root_;
    const HwResources* before_ = nullptr;
};

TEST_F(HostWinHelp, TheProgramsFolderItsDataFolderThenTheHelpVariable) {
    using V = std::vector<std::string>;
    EXPECT_EQ(winsys::help_search_folders("/opt/talmo/bin", "/x:/y;/z"),
              (V{"/opt/talmo/bin", "/opt/talmo/bin/../share/talmo", "/x", "/y", "/z"}));
    EXPECT_EQ(winsys::help_search_folders("", "::/x;"), (V{"/x"}));
    EXPECT_EQ(winsys::help_search_folders("/opt/talmo/bin", nullptr),
              (V{"/opt/talmo/bin", "/opt/talmo/bin/../share/talmo"}));
}

TEST_F(HostWinHelp, TheFirstFolderWithTheFileWins) {
    std::string why;
    EXPECT_EQ(winsys::help_find_library("HOSTTEST.HLP", {Dir("a"), Dir("b")}, &why),
              Dir("b") + "/HOSTTEST.HLP");
    EXPECT_EQ(winsys::help_find_library("NONE.HLP", {Dir("a"), Dir("b")}, &why), "");
    EXPECT_NE(why.find("NONE.HLP"), std::string::npos);
}

TEST_F(HostWinHelp, AnInstanceNeedsAReadableWholeLibrary) {
    struct Case {
        const char* library;
        const char* why; // empty: it works
    };
    const Case cases[] = {
        {"HOSTTEST.HLP", ""},
        {"NONE.HLP", "NONE.HLP was found neither"},
        {"DAMAGED.HLP", "is damaged: line"},
        {"SHORT.HLP", "has no panel 53 of help table 1"},
        {"LOCKED.HLP", "cannot read"},
    };
    testsupport::ScopedEnv help_var("HELP", Dir("a") + ";" + Dir("b"));
    for (const Case& c : cases) {
        if (std::string(c.library) == "LOCKED.HLP" && geteuid() == 0) continue; // root reads everything
        SCOPED_TRACE(c.library);
        HwHelpInit init{IDH_TABLE, "Help for Talmo", c.library};
        char why[512] = "";
        HHELP help = hhelp_create(&init, why, sizeof why);
        if (!*c.why) {
            EXPECT_NE(help, nullptr) << why;
            EXPECT_EQ(hhelp_destroy(help), 1);
            continue;
        }
        EXPECT_EQ(help, nullptr);
        EXPECT_NE(std::string(why).find(c.why), std::string::npos) << why;
    }
}

// The ids of the windows from the one asked about upwards, as the program makes them: the pages
// in the notebook, the drive selection from the Misc page, every other dialog from the client.
const std::vector<uint16_t> kMain = {ID_FRAME};
std::vector<uint16_t> Page(uint16_t id) {
    return {id, IDD_SETTINGS, HW_ID_CLIENT, ID_FRAME};
}
std::vector<uint16_t> ChainOf(uint16_t dialog) {
    switch (dialog) {
    case IDD_SWAPPAGE:
    case IDD_FREEPAGE:
    case IDD_MISCPAGE:
    case IDD_SAVEPAGE:
    case IDD_FONTPAGE: return Page(dialog);
    case IDD_DRIVES: return {IDD_DRIVES, IDD_MISCPAGE, IDD_SETTINGS, HW_ID_CLIENT, ID_FRAME};
    default: return {dialog, HW_ID_CLIENT, ID_FRAME};
    }
}

// How a window and a control find their panel, one rule a case.
TEST_F(HostWinHelp, AControlsPanelIsItsOwnElseItsWindowsElseAnOwnersGeneralHelp) {
    struct Case {
        const char* what;
        std::vector<uint16_t> chain;
        uint16_t control;
        uint16_t panel;
    };
    const Case cases[] = {
        {"a control of its own entry", Page(IDD_SWAPPAGE), IDC_SWAP_SHOW, IDC_SWAP_SHOW},
        {"a Help button: its page's general help", Page(IDD_SWAPPAGE), IDC_SWAP_HELP, PANEL_SWAPPAGE},
        {"a control without an entry: its window's general help", Page(IDD_MISCPAGE), IDC_MISC_MINFREELABEL,
         PANEL_MISCPAGE},
        {"the client of the main window", kMain, HW_ID_CLIENT, PANEL_GENERAL},
        {"a window without an entry: its owner's general help", ChainOf(IDD_ABOUT), DID_OK, PANEL_GENERAL},
        {"the drive selection: the Misc page's", ChainOf(IDD_DRIVES), IDC_DRIVES_HELP, PANEL_MISCPAGE},
        {"an owner's entry answers with its general help, not the control's panel",
         {IDD_DRIVES, IDD_SWAPPAGE},
         IDC_SWAP_SHOW,
         PANEL_SWAPPAGE},
        {"nobody has an entry: no help", {999}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(winsys::help_panel_for(&TalmoResources, IDH_TABLE, c.chain, c.control), c.panel);
    }
    EXPECT_EQ(winsys::help_panel_for(&TalmoResources, 99, kMain, HW_ID_CLIENT), 0) << "no such table";
}

// The library the build puts beside the program (and beside this test) sets up, and F1 on any
// control that can have the focus, in any of the program's dialogs, finds a panel with text.
TEST_F(HostWinHelp, EveryFocusableControlOfEveryLayoutHasAPanelInTheProgramsLibrary) {
    HwHelpInit init{IDH_TABLE, "Help for Talmo", "TALMO.HLP"};
    char why[512] = "";
    HHELP help = hhelp_create(&init, why, sizeof why);
    ASSERT_NE(help, nullptr) << why;
    hhelp_destroy(help);

    hhelp_detail::Library lib;
    std::string reason;
    ASSERT_TRUE(hhelp_detail::load(winsys::help_program_folder() + "/TALMO.HLP", &lib, &reason)) << reason;
    const auto has_text = [&](uint16_t panel) {
        const hhelp_detail::Panel* p = panel ? lib.find(panel) : nullptr;
        return p != nullptr && !p->paragraphs.empty();
    };
    EXPECT_TRUE(has_text(winsys::help_panel_for(&TalmoResources, IDH_TABLE, kMain, HW_ID_CLIENT)))
        << "the main window";
    ASSERT_GT(TalmoDialogCount, 0u);
    for (size_t d = 0; d < TalmoDialogCount; d++) {
        const HwDialogTemplate* dlg = TalmoDialogs[d];
        for (uint16_t i = 0; i < dlg->count; i++) {
            const HwDialogItem& item = dlg->items[i];
            if (item.kind == HW_CTL_STATIC || item.kind == HW_CTL_GROUPBOX) continue;
            const uint16_t panel =
                winsys::help_panel_for(&TalmoResources, IDH_TABLE, ChainOf(dlg->id), item.id);
            EXPECT_TRUE(has_text(panel)) << "dialog " << dlg->id << ", control " << item.id << " (\""
                                         << item.text << "\"): panel " << panel;
        }
    }
}

} // namespace
