// Finding the help library: beside the program, then along HELP, and failing with a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/hwin.h"
#include "scoped_env.h"
#include "win_help.h"

namespace {

namespace fs = std::filesystem;

// Two folders, one holding the library, and one unreadable copy.
class HostWinHelp : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("talmo-help-" + std::to_string(getpid()));
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
        std::ofstream(root_ / "b" / "HOSTTEST.HLP") << "help";
        std::ofstream(root_ / "a" / "LOCKED.HLP") << "help";
        chmod((root_ / "a" / "LOCKED.HLP").c_str(), 0);
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string Dir(const char* sub) const { return (root_ / sub).string(); }
    fs::path root_;
};

TEST_F(HostWinHelp, HelpVariableFoldersAreSplitOnColonsAndSemicolons) {
    using V = std::vector<std::string>;
    EXPECT_EQ(winsys::help_search_folders("/opt/talmo", "/x:/y;/z"), (V{"/opt/talmo", "/x", "/y", "/z"}));
    EXPECT_EQ(winsys::help_search_folders("", "::/x;"), (V{"/x"}));
    EXPECT_EQ(winsys::help_search_folders("/opt/talmo", nullptr), (V{"/opt/talmo"}));
}

TEST_F(HostWinHelp, TheFirstFolderWithTheFileWins) {
    std::string why;
    EXPECT_EQ(winsys::help_find_library("HOSTTEST.HLP", {Dir("a"), Dir("b")}, &why),
              Dir("b") + "/HOSTTEST.HLP");
}

TEST_F(HostWinHelp, MissingOrUnreadableLibrariesFailWithAReason) {
    std::string why;
    EXPECT_EQ(winsys::help_find_library("NONE.HLP", {Dir("a"), Dir("b")}, &why), "");
    EXPECT_NE(why.find("NONE.HLP"), std::string::npos);
    if (geteuid() != 0) { // root reads everything
        why.clear();
        EXPECT_EQ(winsys::help_find_library("LOCKED.HLP", {Dir("a")}, &why), "");
        EXPECT_NE(why.find("cannot read"), std::string::npos);
    }
}

TEST_F(HostWinHelp, CreatingAnInstanceUsesHelpAndReportsWhyItFails) {
    HwHelpInit init{1, "Help for Talmo", "HOSTTEST.HLP"};
    char why[256] = "";
    {
        testsupport::ScopedEnv help_var("HELP", Dir("a") + ";" + Dir("b"));
        HHELP help = hhelp_create(&init, why, sizeof why);
        EXPECT_NE(help, nullptr) << why;
        EXPECT_EQ(hhelp_destroy(help), 1);
    }
    testsupport::ScopedEnv help_var("HELP", Dir("a"));
    EXPECT_EQ(hhelp_create(&init, why, sizeof why), nullptr);
    EXPECT_NE(std::string(why).find("HOSTTEST.HLP"), std::string::npos);
}

} // namespace
