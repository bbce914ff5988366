// The folder on disk that a drive path typed into "Where to put TALMO.INI?" stands for.
#include <gtest/gtest.h>

#include "host_sys_fixture.h"
#include "profile.h"

namespace {

using hostfix::DriveFs;

TEST_F(DriveFs, ATypedFolderIsShownAsTheFolderOnDisk) {
    mkdir("host/drive_c/VEM");
    struct Case {
        const char* typed;
        std::string shown;
    };
    const Case cases[] = {
        {"C:\\VEM", "The folder on disk: " + c + "/VEM"},
        {"c:\\vem\\", "The folder on disk: " + c + "/VEM"}, // either case, with the backslash
        {"C:\\", "The folder on disk: " + c},
        {"C:\\NEW", "The folder on disk: " + c + "/NEW, which does not exist"},
        {"Q:\\CFG", "No folder on disk: there is no drive Q:"},
        {"S:\\", "No folder on disk: the drive holds no files"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        char text[PROFILE_FOLDER_TEXT_SIZE] = "";
        DescribeProfileFolder(k.typed, text, sizeof text);
        EXPECT_EQ(std::string(text), k.shown);
    }
}

} // namespace
