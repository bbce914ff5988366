// The options beside the switches, and the autostart entry: which folder, what it starts, and
// whether by name or by path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autostart.h"
#include "child_process.h"
#include "command_line.h"
#include "scoped_env.h"

namespace {

using testsupport::ScopedEnv;

// The options as GNU programs take them, beside the switches without a dash: the first option
// counts, wherever it stands; "--" ends the options; --autostart and --csv stand alone.
TEST(Options, TheFirstOptionCountsAndTheWordAtFaultIsNamed) {
    struct Case {
        std::vector<const char*> args;
        TALMOOPTION opt;
        const char* arg; // what *ppszArg names; nullptr: not looked at
    } const cases[] = {
        {{}, OPT_NONE, nullptr},
        {{"l", "h"}, OPT_NONE, nullptr}, // the switches
        {{"help"}, OPT_NONE, nullptr},   // the switch h, as its first letter
        {{"-"}, OPT_NONE, nullptr},      // a lone dash is no option
        {{"-h"}, OPT_HELP, nullptr},
        {{"-V"}, OPT_VERSION, nullptr},
        {{"-hV"}, OPT_HELP, nullptr}, // the first letter decides
        {{"--help"}, OPT_HELP, nullptr},
        {{"l", "--version"}, OPT_VERSION, nullptr},
        {{"--version", "--help"}, OPT_VERSION, nullptr},
        {{"--help", "--bogus"}, OPT_HELP, nullptr},
        {{"a", "b", "c", "d", "--help"}, OPT_HELP, nullptr}, // the switch rule's limit is not the options'
        {{"--bogus"}, OPT_UNKNOWN, "--bogus"},
        {{"l", "--bogus", "--help"}, OPT_UNKNOWN, "--bogus"},
        {{"--hel"}, OPT_UNKNOWN, "--hel"}, // no abbreviations
        {{"-v"}, OPT_UNKNOWN, "-v"},
        {{"-l"}, OPT_UNKNOWN, "-l"},
        {{"--", "-h"}, OPT_NONE, nullptr}, // after "--" every word is a switch
        {{"l", "--", "--bogus"}, OPT_NONE, nullptr},
        {{"--autostart", "on"}, OPT_AUTOSTART_ON, nullptr},
        {{"--autostart", "OFF"}, OPT_AUTOSTART_OFF, nullptr},
        {{"--autostart=off"}, OPT_AUTOSTART_OFF, nullptr},
        {{"--autostart"}, OPT_AUTOSTART_BAD, nullptr},
        {{"--autostart", "yes"}, OPT_AUTOSTART_BAD, nullptr},
        {{"--autostart="}, OPT_AUTOSTART_BAD, nullptr},
        {{"--autostart", "on", "l"}, OPT_EXTRA, "l"},
        {{"p", "--autostart=off"}, OPT_EXTRA, "p"},
        {{"--csv"}, OPT_CSV, "TALMO.LOG"},
        {{"--csv="}, OPT_CSV, "TALMO.LOG"},
        {{"--csv", "a.log"}, OPT_CSV, "a.log"},
        {{"--csv=a.log"}, OPT_CSV, "a.log"},
        {{"--csv=--help"}, OPT_CSV, "--help"}, // a file of that name
        {{"--csv", "a.log", "b.log"}, OPT_EXTRA, "b.log"},
        {{"--csv=a.log", "b.log"}, OPT_EXTRA, "b.log"},
        {{"l", "--csv"}, OPT_EXTRA, "l"},
        {{"--csv", "--"}, OPT_EXTRA, "--"},
        {{"--csv", "-x"}, OPT_EXTRA, "-x"}, // an option is never taken for the file
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"talmo"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const char* arg = "untouched";
        EXPECT_EQ(ParseOption(static_cast<int>(argv.size()), argv.data(), &arg), c.opt)
            << testing::PrintToString(c.args);
        if (c.arg) {
            EXPECT_STREQ(arg, c.arg) << testing::PrintToString(c.args);
        }
    }
}

// What the program itself answers, without a display: the status and every line it writes.
TEST(Options, TheProgramAnswersAsGnuProgramsDo) {
    const std::string kTry = "Try 'talmo --help' for more information.\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out_starts, err;
    } const cases[] = {
        {{"-h"}, 0, "Usage: talmo [l] [p] [h]\n", ""},
        {{"--help"}, 0, "Usage: talmo [l] [p] [h]\n", ""},
        {{"-V"}, 0, "talmo 2.00\nCopyright (c) 2026 the Talmo authors\nLicense MIT", ""},
        {{"--version"}, 0, "talmo 2.00\nCopyright (c) 2026 the Talmo authors\nLicense MIT", ""},
        {{"--bogus"}, 2, "", "talmo: unrecognized option '--bogus'\n" + kTry},
        {{"-x", "l"}, 2, "", "talmo: unrecognized option '-x'\n" + kTry},
        {{"--autostart"}, 2, "", "talmo: --autostart takes on or off\n" + kTry},
        {{"--csv", "a.log", "b.log"},
         2,
         "",
         "talmo: --autostart and --csv take no switch and no further word, not 'b.log'\n" + kTry},
    };
    for (const Case& c : cases) {
        testsupport::ChildProcess::Options o;
        o.args = c.args;
        o.env["DISPLAY"] = std::nullopt;
        testsupport::ChildProcess p(std::string(TALMO_BIN_DIR) + "/talmo", o);
        EXPECT_EQ(p.Wait(std::chrono::seconds(20)).value_or(-1), c.status) << testing::PrintToString(c.args);
        EXPECT_EQ(p.Stdout().substr(0, c.out_starts.size()), c.out_starts) << testing::PrintToString(c.args);
        if (c.status != 0) {
            EXPECT_EQ(p.Stdout(), "");
        }
        EXPECT_EQ(p.Stderr(), c.err) << testing::PrintToString(c.args);
    }
    // The help says where faults go; the version's licence lines are whole.
    testsupport::ChildProcess::Options o;
    o.args = {"--help"};
    testsupport::ChildProcess help(std::string(TALMO_BIN_DIR) + "/talmo", o);
    ASSERT_EQ(help.Wait(std::chrono::seconds(20)).value_or(-1), 0);
    EXPECT_NE(help.Stdout().find("\nReport faults to <talmo@example.org>.\n"), std::string::npos)
        << help.Stdout();
}

TEST(Autostart, TheFolderFollowsTheXdgRules) {
    struct Case {
        const char* config_home; // nullptr: unset
        const char* home;
        std::string folder;
    } const cases[] = {
        {"/cfg", "/home/u", "/cfg/autostart"},
        {nullptr, "/home/u", "/home/u/.config/autostart"},
        {"", "/home/u", "/home/u/.config/autostart"},
        {"relative/cfg", "/home/u", "/home/u/.config/autostart"}, // a relative path is invalid
    };
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(AutostartFolder(), c.folder) << (c.config_home ? c.config_home : "unset");
    }
}

std::string ExecLine(const char* program) {
    std::string text;
    const char* why = nullptr;
    if (!AutostartEntry(program, &text, &why)) return std::string("refused: ") + why;
    const size_t at = text.find("\nExec=");
    return at == std::string::npos ? "no Exec" : text.substr(at + 6, text.find('\n', at + 1) - at - 6);
}

// The program's name or path as the one argument of Exec: quoted where a reserved character
// asks for it, with the string escapes applied on top; field codes doubled.
TEST(Autostart, TheEntryStartsTheCommandItIsGiven) {
    struct Case {
        const char* program;
        std::string exec;
    } const cases[] = {
        {"talmo", "talmo"},
        {"/usr/bin/talmo", "/usr/bin/talmo"},
        {"/opt/my tools/talmo", "\"/opt/my tools/talmo\""},
        {"/opt/100%/talmo", "/opt/100%%/talmo"},
        {"/opt/$HOME/a\"b/talmo", "\"/opt/\\\\$HOME/a\\\\\"b/talmo\""},
        {"/opt/back\\slash/talmo", "\"/opt/back\\\\\\\\slash/talmo\""},
        {"/opt/grüße/talmo", "/opt/grüße/talmo"},
        {"/opt/new\nline/talmo", "refused: its path holds control characters or is not UTF-8"},
        {"/opt/\xff/talmo", "refused: its path holds control characters or is not UTF-8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecLine(c.program), c.exec) << c.program;
}

// By name only when the first executable of that name along PATH is the program itself: another
// program of the name earlier, a file that cannot run, a relative folder or no PATH at all leave
// the absolute path. A link to the program is the program.
TEST(Autostart, TheNameIsUsedWhenPathFindsThisSameProgram) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const std::string d = dir.path();
    for (const char* folder : {"/own", "/other", "/plain", "/link", "/empty"})
        fs::create_directory(d + folder);
    const std::string program = d + "/own/talmo";
    std::ofstream(program) << "#!/bin/sh\n";
    std::ofstream(d + "/other/talmo") << "#!/bin/sh\n";
    std::ofstream(d + "/plain/talmo") << "not a program\n";
    ::chmod(program.c_str(), 0755);
    ::chmod((d + "/other/talmo").c_str(), 0755);
    ::chmod((d + "/plain/talmo").c_str(), 0644);
    fs::create_symlink(program, d + "/link/talmo");
    const std::string cwd = fs::current_path();
    fs::current_path(d + "/own");

    struct Case {
        std::string path_list;
        bool by_name;
        std::string found;
    } const cases[] = {
        {d + "/empty:" + d + "/own", true, d + "/own/talmo"},
        {d + "/other:" + d + "/own", false, d + "/other/talmo"},
        {d + "/plain:" + d + "/own", true, d + "/own/talmo"}, // not executable: passed over
        {d + "/link", true, d + "/link/talmo"},
        {".:own:" + d + "/empty", false, ""}, // relative folders depend on where the session starts
        {"::", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string found = "stale";
        EXPECT_EQ(AutostartByName(program.c_str(), c.path_list.c_str(), &found), c.by_name) << c.path_list;
        EXPECT_EQ(found, c.found) << c.path_list;
    }
    std::string found;
    EXPECT_FALSE(AutostartByName(program.c_str(), nullptr, &found));
    EXPECT_FALSE(AutostartByName((d + "/own/gone").c_str(), (d + "/own").c_str(), &found));
    fs::current_path(cwd);
}

// desktop-file-validate, where it is installed, accepts the entry of an awkward path.
TEST(Autostart, TheEntryIsAValidDesktopEntry) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "desktop-file-validate is not installed";
    testsupport::TempDir dir;
    std::string text;
    const char* why = nullptr;
    ASSERT_TRUE(AutostartEntry("/opt/my \"odd\" $tools/100%/talmo", &text, &why));
    const std::string file = dir.path() + "/talmo.desktop";
    std::ofstream(file) << text;
    EXPECT_EQ(std::system(("desktop-file-validate " + file).c_str()), 0) << text;
}

} // namespace
