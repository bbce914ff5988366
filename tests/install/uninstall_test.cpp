// The uninstall target of the build tree: it removes what cmake --install put in a prefix, and
// Talmo's own folders, and leaves what other programs keep there. The developer's own manifest
// is kept for the target as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "manifest_guard.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::TempDir;

struct Ran {
    int status;
    std::string out;
};
Ran RunCmake(std::vector<std::string> args, const std::string& cwd = "",
             std::optional<std::string> destdir = std::nullopt) {
    ChildProcess::Options o;
    o.args = std::move(args);
    o.cwd = cwd;
    o.env["DESTDIR"] = std::move(destdir);
    ChildProcess p(TALMO_CMAKE, o);
    return {p.Wait(120s).value_or(-1), p.Stdout() + p.Stderr()};
}

std::vector<std::string> Manifest() {
    std::ifstream in(fs::path(TALMO_BUILD_DIR) / "install_manifest.txt");
    std::vector<std::string> files;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) files.push_back(line);
    return files;
}

TEST(Uninstall, RemovesWhatWasInstalledAndKeepsWhatOthersPutThere) {
    const testsupport::ManifestGuard manifest(fs::path(TALMO_BUILD_DIR) / "install_manifest.txt");
    TempDir root;
    const fs::path prefix = fs::path(root.path()) / "prefix";
    // Another program's files in the folders Talmo shares with it.
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/applications");
    std::ofstream(prefix / "bin/other") << "another program\n";
    std::ofstream(prefix / "share/applications/other.desktop") << "[Desktop Entry]\n";

    Ran install = RunCmake({"--install", TALMO_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.status, 0) << install.out;
    const std::vector<std::string> files = Manifest();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
        ASSERT_EQ(file.rfind(prefix.string() + "/", 0), 0u) << file;

    Ran uninstall = RunCmake({"--build", TALMO_BUILD_DIR, "--target", "uninstall"});
    ASSERT_EQ(uninstall.status, 0) << uninstall.out;
    EXPECT_NE(uninstall.out.find(std::to_string(files.size()) + " files removed"), std::string::npos)
        << uninstall.out;
    for (const std::string& file : files)
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
    for (const char* own : {"lib/talmo", "share/talmo", "share/doc/talmo"})
        EXPECT_FALSE(fs::exists(prefix / own)) << own;
    for (const char* kept : {"bin/other", "share/applications/other.desktop"})
        EXPECT_TRUE(fs::is_regular_file(prefix / kept)) << kept;

    // Once more: nothing left to remove is no failure.
    uninstall = RunCmake({"--build", TALMO_BUILD_DIR, "--target", "uninstall"});
    EXPECT_EQ(uninstall.status, 0) << uninstall.out;
    EXPECT_NE(uninstall.out.find(" 0 files removed"), std::string::npos) << uninstall.out;
    EXPECT_NE(uninstall.out.find("Not there: " + files.front()), std::string::npos) << uninstall.out;
}

// A staged install (DESTDIR, relative as a packager gives it) over the same prefix as a live one:
// uninstall removes the staged files, where that last install put them, whatever DESTDIR says
// when it runs, and the live files stay.
TEST(Uninstall, AfterAStagedInstallRemovesTheStagedFilesAndKeepsTheLiveOnes) {
    const testsupport::ManifestGuard manifest(fs::path(TALMO_BUILD_DIR) / "install_manifest.txt");
    TempDir root;
    const fs::path prefix = fs::path(root.path()) / "prefix";
    const fs::path stage = fs::path(root.path()) / "stage";

    Ran install = RunCmake({"--install", TALMO_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.status, 0) << install.out;
    const std::vector<std::string> live = Manifest();
    ASSERT_FALSE(live.empty());
    install = RunCmake({"--install", TALMO_BUILD_DIR, "--prefix", prefix.string()}, root.path(), "stage");
    ASSERT_EQ(install.status, 0) << install.out;
    const std::vector<std::string> staged = Manifest();
    ASSERT_EQ(staged.size(), live.size());
    for (size_t i = 0; i < staged.size(); i++) {
        EXPECT_EQ(staged[i], stage.string() + live[i]);
        EXPECT_TRUE(fs::exists(fs::symlink_status(staged[i]))) << staged[i];
    }

    for (const std::optional<std::string>& destdir :
         {std::optional<std::string>{}, std::optional<std::string>{"stage"}}) {
        Ran uninstall = RunCmake({"--build", TALMO_BUILD_DIR, "--target", "uninstall"}, root.path(), destdir);
        ASSERT_EQ(uninstall.status, 0) << uninstall.out;
        for (const std::string& file : staged)
            EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
        for (const std::string& file : live)
            EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << "a live file removed: " << file;
        EXPECT_FALSE(fs::exists(stage / prefix.relative_path() / "lib/talmo"));
    }
}

} // namespace
