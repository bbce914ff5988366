// The command line as a user types it: --help, --version and --autostart without a display, and
// arguments that are no switch named on standard error while the monitor starts all the same.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "talmo_program.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::kTalmo;
using testsupport::TalmoProgram;
namespace fs = std::filesystem;

// Runs talmo without a display; answers its exit status (-1 when it did not end).
struct Outcome {
    int status;
    std::string out, err;
};
Outcome RunWithoutDisplay(const ChildProcess::Options& base) {
    ChildProcess::Options o = base;
    o.env["DISPLAY"] = std::nullopt;
    ChildProcess p(kTalmo, o);
    auto status = p.Wait(10s);
    return {status.value_or(-1), p.Stdout(), p.Stderr()};
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(TalmoProgram, HelpAndVersionNeedNoDisplay) {
    Outcome help = RunWithoutDisplay(Opts({"--help"}));
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: talmo [l] [p] [h]\n", 0), 0u) << help.out;
    for (const char* words : {"\n  l   append", "\n  p   ignore TALMO.INI", "\n  h   no online help",
                              "$TALMO_HOST", "TALMO.LOG", "--autostart on|off"})
        EXPECT_NE(help.out.find(words), std::string::npos) << words;
    EXPECT_FALSE(fs::exists(dir.path() + "/host")) << "no host environment made for the help";

    Outcome version = RunWithoutDisplay(Opts({"--version"}));
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("talmo 2.00\nCopyright (c) 2026 the Talmo authors\nLicense MIT", 0), 0u)
        << version.out;
    EXPECT_EQ(version.err, "");
}

// On writes the entry (and the folders on the way), again replaces it, off removes it, and off
// again says there is none; each without a display. The entry starts the program by its path
// while PATH does not find it, by its name once PATH does, and says which.
TEST_F(TalmoProgram, AutostartOnAndOffWriteAndRemoveTheEntry) {
    const std::string config = dir.path() + "/config", folder = config + "/autostart",
                      entry = folder + "/talmo.desktop";
    auto run = [&](std::vector<std::string> args, const std::string& path_list = "") {
        ChildProcess::Options o = Opts(std::move(args));
        o.env["XDG_CONFIG_HOME"] = config;
        o.env["PATH"] = path_list;
        return RunWithoutDisplay(o);
    };
    const std::string bin = kTalmo.substr(0, kTalmo.rfind('/')), other = dir.path() + "/other";
    fs::create_directory(other);
    std::ofstream(other + "/talmo") << "#!/bin/sh\n";
    fs::permissions(other + "/talmo", fs::perms::owner_all);
    struct Round {
        const char* what;
        std::string path_list, command, how;
    } const rounds[] = {
        {"no talmo on PATH", dir.path(), kTalmo, ", by its path, as PATH finds no program of its name"},
        {"another talmo first", other + ":" + bin, kTalmo,
         ", by its path, as PATH finds another program of its name, " + other + "/talmo"},
        {"this talmo on PATH", dir.path() + ":" + bin, "talmo", ", by its name, as PATH finds " + kTalmo},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        Outcome on = run({"--autostart", "on"}, round.path_list);
        EXPECT_EQ(on.status, 0) << on.err;
        EXPECT_EQ(on.out, "Talmo starts at every login from now on: " + entry + " starts " + round.command +
                              round.how + "\n");
        const std::string text = ReadFile(entry);
        EXPECT_NE(text.find("\nExec=" + round.command + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nTryExec=" + round.command + "\n"), std::string::npos) << text;
        EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"talmo.desktop"}) << "no temporary file left";
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat(entry.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u);
    }
    Outcome off = run({"--autostart=off"});
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out, "Talmo no longer starts at login: " + entry + " is removed\n");
    EXPECT_FALSE(fs::exists(entry));
    off = run({"--autostart", "off"});
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out, "Talmo does not start at login: there is no " + entry + "\n");
}

TEST_F(TalmoProgram, AutostartFailuresSayWhatAndWhere) {
    std::ofstream(dir.path() + "/a-file") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string config_home;
        int status;
        std::string said;
    } const cases[] = {
        {{"--autostart", "on"},
         dir.path() + "/a-file",
         1,
         "talmo: cannot make Talmo start at login: cannot make the folder " + dir.path() +
             "/a-file/autostart: Not a directory\n"},
        {{"--autostart", "maybe"},
         dir.path(),
         2,
         "talmo: --autostart takes on or off\nTry 'talmo --help' for more information.\n"},
    };
    for (const Case& c : cases) {
        ChildProcess::Options o = Opts(c.args);
        o.env["XDG_CONFIG_HOME"] = c.config_home;
        Outcome out = RunWithoutDisplay(o);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.err, c.said);
        EXPECT_EQ(out.out, "");
    }
}

// "-l" (after "--", which ends the options) and "x" are no switches: each is named once, the
// monitor starts without the log.
TEST_F(TalmoProgram, ArgumentsThatAreNoSwitchAreNamedAndTheMonitorStarts) {
    ChildProcess p(kTalmo, Opts({"--", "-l", "x", "h"}));
    auto w = WaitForWindow(p);
    ASSERT_TRUE(w) << p.Stderr();
    x.SendDeleteRequest(*w);
    EXPECT_EQ(p.Wait(10s), 0);
    const std::string tail = "; the switches are l, p and h, without a dash\n";
    EXPECT_EQ(p.Stderr(), "talmo: \"-l\" is ignored: it is not a switch" + tail +
                              "talmo: \"x\" is ignored: it is not a switch" + tail);
    EXPECT_FALSE(fs::exists(dir.path() + "/TALMO.LOG"));
}

} // namespace
