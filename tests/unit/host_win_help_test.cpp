// The help manager without a display: finding the library, setting up an instance, the help
// tables' answers for every window and control of the program, and the program's own library.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "help_find.h"
#include "help_library.h"
#include "help_lookup.h"
#include "host/hwin.h"
#include "resource_ids.h"
#include "resources.h"
#include "scoped_env.h"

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

// The ids of the windows from the one asked about upwards, as the program makes them.
const std::vector<uint16_t> kMain = {ID_FRAME};
const std::vector<uint16_t> kNotebook = {IDD_SETTINGS, HW_ID_CLIENT, ID_FRAME};
std::vector<uint16_t> Page(uint16_t id) {
    return {id, IDD_SETTINGS, HW_ID_CLIENT, ID_FRAME};
}

TEST_F(HostWinHelp, EachWindowAndControlFindsItsPanel) {
    struct Case {
        std::vector<uint16_t> chain;
        uint16_t control;
        uint16_t panel;
    };
    const Case cases[] = {
        {kMain, HW_ID_CLIENT, PANEL_GENERAL},
        {kNotebook, IDC_NOTEBOOK, PANEL_GENERAL},
        {Page(IDD_SWAPPAGE), IDC_SWAP_SHOW, 202},
        {Page(IDD_SWAPPAGE), IDC_SWAP_SHOWMAX, 203},
        {Page(IDD_SWAPPAGE), IDC_SWAP_BYTES, 205},
        {Page(IDD_SWAPPAGE), IDC_SWAP_KILOBYTES, 206},
        {Page(IDD_SWAPPAGE), IDC_SWAP_MEGABYTES, 207},
        {Page(IDD_SWAPPAGE), IDC_SWAP_DECIMALS, 208},
        {Page(IDD_SWAPPAGE), IDC_SWAP_HELP, PANEL_SWAPPAGE}, // 210: the page's general help
        {Page(IDD_SWAPPAGE), IDC_SWAP_FORMAT, PANEL_SWAPPAGE},
        {Page(IDD_FREEPAGE), IDC_FREE_SHOW, 302},
        {Page(IDD_FREEPAGE), IDC_FREE_SHOWMIN, 303},
        {Page(IDD_FREEPAGE), IDC_FREE_BYTES, 305},
        {Page(IDD_FREEPAGE), IDC_FREE_KILOBYTES, 306},
        {Page(IDD_FREEPAGE), IDC_FREE_MEGABYTES, 307},
        {Page(IDD_FREEPAGE), IDC_FREE_DECIMALS, 308},
        {Page(IDD_FREEPAGE), IDC_FREE_HELP, PANEL_FREEPAGE}, // 310
        {Page(IDD_MISCPAGE), IDC_MISC_HIDECONTROLS, 401},
        {Page(IDD_MISCPAGE), IDC_MISC_GROWALARM, 403},
        {Page(IDD_MISCPAGE), IDC_MISC_MINALARM, 404},
        {Page(IDD_MISCPAGE), IDC_MISC_MINFREE, 405},
        {Page(IDD_MISCPAGE), IDC_MISC_TASKLIST, 407},
        {Page(IDD_MISCPAGE), IDC_MISC_INTERVAL, 412},
        {Page(IDD_MISCPAGE), IDC_MISC_DRIVES, 415},
        {Page(IDD_MISCPAGE), IDC_MISC_NEVERHIDE, 416},
        {Page(IDD_MISCPAGE), IDC_MISC_HELP, PANEL_MISCPAGE}, // 414
        {Page(IDD_MISCPAGE), IDC_MISC_MINFREELABEL, PANEL_MISCPAGE},
        // Windows without an entry of their own get their owner's general help.
        {{IDD_ABOUT, HW_ID_CLIENT, ID_FRAME}, DID_OK, PANEL_GENERAL},
        {Page(IDD_FONTPAGE), DID_OK, PANEL_GENERAL},
        {Page(IDD_SAVEPAGE), DID_OK, PANEL_GENERAL},
        {{IDD_INIPATH, HW_ID_CLIENT, ID_FRAME}, IDC_INIPATH, PANEL_GENERAL},
        {{IDD_DRIVES, IDD_MISCPAGE, IDD_SETTINGS, HW_ID_CLIENT, ID_FRAME}, IDC_DRIVE_A, PANEL_MISCPAGE},
        {{IDD_DRIVES, IDD_MISCPAGE, IDD_SETTINGS, HW_ID_CLIENT, ID_FRAME}, IDC_DRIVES_HELP, PANEL_MISCPAGE},
        // An owner's own entry answers with its general help, not with the control's panel.
        {{IDD_DRIVES, IDD_SWAPPAGE}, IDC_SWAP_SHOW, PANEL_SWAPPAGE},
        {{999}, 1, 0}, // nobody has an entry: no help
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("window " + std::to_string(c.chain[0]) + ", control " + std::to_string(c.control));
        EXPECT_EQ(winsys::help_panel_for(&TalmoResources, IDH_TABLE, c.chain, c.control), c.panel);
    }
    EXPECT_EQ(winsys::help_panel_for(&TalmoResources, 99, kMain, HW_ID_CLIENT), 0) << "no such table";
}

// The library the build puts beside the program (and beside this test): it sets up, and every
// panel that a window or control asks for has text.
TEST_F(HostWinHelp, TheProgramsLibraryHasTextForEveryPanel) {
    HwHelpInit init{IDH_TABLE, "Help for Talmo", "TALMO.HLP"};
    char why[512] = "";
    HHELP help = hhelp_create(&init, why, sizeof why);
    ASSERT_NE(help, nullptr) << why;
    hhelp_destroy(help);

    hhelp_detail::Library lib;
    std::string reason;
    ASSERT_TRUE(hhelp_detail::load(winsys::help_program_folder() + "/TALMO.HLP", &lib, &reason)) << reason;
    const uint16_t kPanels[] = {51,  53,  55,  57,  202, 203, 205, 206, 207, 208, 302, 303,
                                305, 306, 307, 308, 401, 403, 404, 405, 407, 412, 415, 416};
    for (uint16_t n : kPanels) {
        SCOPED_TRACE(n);
        const hhelp_detail::Panel* p = lib.find(n);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->paragraphs.empty());
    }
}

} // namespace
