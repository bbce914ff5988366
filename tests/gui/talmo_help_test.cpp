// Online help in the program talmo as a user runs it: F1 opens "Help for Talmo" with the panel
// of the window asked about, its text copied as a user would copy it, Escape closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "child_process.h"
#include "talmo_program.h"
#include "x_display.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::kTalmo;

constexpr const char* kHelpTitle = "Help for Talmo";

class TalmoHelp : public testsupport::TalmoProgram {
  protected:
    bool Gone(ChildProcess& p, const std::string& name) {
        return testsupport::WaitFor([&] { return !x.FindWindow(p.pid(), name).has_value(); }, 5s);
    }
    static int Xdo(const std::string& args) {
        return std::system(("xdotool " + args + " 2>/dev/null").c_str());
    }
    static std::string Focus(Window w) { return "windowfocus --sync " + std::to_string(w); }
    // The help window's text, copied with Ctrl+C.
    std::string CopiedText(Window help) {
        Xdo(Focus(help) + " key ctrl+c");
        std::string text;
        testsupport::WaitFor([&] { return !(text = x.Clipboard()).empty(); }, 5s);
        return text;
    }
};

TEST_F(TalmoHelp, F1ShowsThePanelOfTheWindowAskedAboutAndEscapeClosesIt) {
    ChildProcess p(kTalmo, Opts({}));
    auto main = WaitForWindow(p, "Talmo");
    ASSERT_TRUE(main) << p.Stderr();

    // The main window: its general help.
    ASSERT_EQ(Xdo(Focus(*main) + " key F1"), 0);
    auto help = WaitForWindow(p, kHelpTitle);
    ASSERT_TRUE(help) << p.Stderr();
    EXPECT_TRUE(x.Viewable(*help));
    std::string text = CopiedText(*help);
    EXPECT_EQ(text.rfind("Talmo\n", 0), 0u) << text;
    EXPECT_NE(text.find("Talmo watches the swap file"), std::string::npos) << text;
    Xdo(Focus(*help) + " key Escape");
    EXPECT_TRUE(Gone(p, kHelpTitle)) << "Escape closes it";

    // The dialog that asks where to put TALMO.INI has no entry: its owner's general help.
    Xdo(Focus(*main) + " key ctrl+s");
    auto ini = WaitForWindow(p, "Where to put TALMO.INI?");
    ASSERT_TRUE(ini) << p.Stderr();
    Xdo(Focus(*ini) + " key F1");
    help = WaitForWindow(p, kHelpTitle);
    ASSERT_TRUE(help) << p.Stderr();
    text = CopiedText(*help);
    EXPECT_EQ(text.rfind("Talmo\n", 0), 0u) << text;
    Xdo(Focus(*help) + " key Escape");
    EXPECT_TRUE(Gone(p, kHelpTitle));
    Xdo(Focus(*ini) + " key Escape");
    EXPECT_TRUE(Gone(p, "Where to put TALMO.INI?"));

    x.SendDeleteRequest(*main);
    EXPECT_EQ(p.Wait(10s), 0);
    EXPECT_EQ(p.Stderr().find("help"), std::string::npos) << p.Stderr();
}

TEST_F(TalmoHelp, TheHSwitchLeavesF1WithoutEffect) {
    ChildProcess p(kTalmo, Opts({"h"}));
    auto main = WaitForWindow(p, "Talmo");
    ASSERT_TRUE(main) << p.Stderr();
    // Ctrl+S after F1: once its dialog is there, F1 has been handled before it.
    Xdo(Focus(*main) + " key F1 ctrl+s");
    auto ini = WaitForWindow(p, "Where to put TALMO.INI?");
    ASSERT_TRUE(ini) << p.Stderr();
    EXPECT_FALSE(x.FindWindow(p.pid(), kHelpTitle).has_value());
    Xdo(Focus(*ini) + " key Escape");
    x.SendDeleteRequest(*main);
    EXPECT_EQ(p.Wait(10s), 0);
}

// Under a window manager, a closed help window leaves the task bar as it leaves the screen, and
// F1 brings it back with the keyboard.
TEST_F(TalmoHelp, UnderAManagerTheClosedWindowLeavesTheTaskBarAndComesBackWithTheKeyboard) {
    TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
    testsupport::XServer server({96, true});
    ASSERT_TRUE(server.ok()) << server.error();
    testsupport::XDisplay wm(server.display());
    ChildProcess p(kTalmo, server.On(Opts({})));
    auto main = testsupport::WaitForWindow(wm, p, "Talmo");
    ASSERT_TRUE(main) << p.Stderr();
    const auto listed = [&](Window w) {
        const std::vector<Window> all = wm.ClientList();
        return std::find(all.begin(), all.end(), w) != all.end();
    };
    const auto focused = [&](Window w) {
        Window focus = 0;
        int revert;
        XGetInputFocus(wm.dpy(), &focus, &revert);
        return focus == w;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first F1" : "F1 again");
        ASSERT_TRUE(server.Xdotool({"windowactivate", "--sync", std::to_string(*main), "key", "F1"}));
        auto help = testsupport::WaitForWindow(wm, p, kHelpTitle);
        ASSERT_TRUE(help) << p.Stderr();
        EXPECT_TRUE(testsupport::WaitFor([&] { return focused(*help); }, 5s)) << "the help has the keyboard";
        ASSERT_TRUE(server.Xdotool({"key", "Escape"}));
        EXPECT_TRUE(testsupport::WaitFor([&] { return !wm.Viewable(*help) && !listed(*help); }, 5s))
            << "closed, it is gone from the manager's list too";
    }
    wm.SendDeleteRequest(*main);
    EXPECT_EQ(p.Wait(10s), 0);
}

// A copy of the program with its library beside it, in its data folder or along HELP, whole or
// damaged: a library it can use gives help, any other the Help Error box and the reason.
TEST_F(TalmoHelp, TheLibraryIsFoundWhereItIsInstalledAndADamagedOneIsReported) {
    namespace fs = std::filesystem;
    struct Case {
        const char* where; // the library's folder, below the test's folder
        bool damaged;
        bool along_help;
    };
    const Case cases[] = {
        {"bin", false, false},
        {"share/talmo", false, false},
        {"elsewhere", false, true},
        {"share/talmo", true, false},
    };
    const std::string bin = dir.path() + "/bin";
    testsupport::CopyProgram(bin);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + (c.damaged ? ", damaged" : ""));
        const std::string folder = dir.path() + "/" + c.where;
        fs::create_directories(folder);
        fs::copy_file(std::string(TALMO_BIN_DIR) + "/TALMO.HLP", folder + "/TALMO.HLP");
        if (c.damaged) std::ofstream(folder + "/TALMO.HLP", std::ios::app) << "see {9999}\n";
        auto o = Opts({});
        if (c.along_help) o.env["HELP"] = dir.path() + "/none:" + folder;
        ChildProcess p(bin + "/talmo", o);
        auto main = WaitForWindow(p, "Talmo");
        ASSERT_TRUE(main) << p.Stderr();
        if (c.damaged) {
            auto box = WaitForWindow(p, "Help Error");
            ASSERT_TRUE(box) << p.Stderr();
            x.SendDeleteRequest(*box);
            EXPECT_TRUE(Gone(p, "Help Error"));
            EXPECT_NE(p.Stderr().find("is damaged: line"), std::string::npos) << p.Stderr();
            EXPECT_NE(p.Stderr().find("9999"), std::string::npos) << p.Stderr();
        } else {
            ASSERT_EQ(Xdo(Focus(*main) + " key F1"), 0);
            EXPECT_TRUE(WaitForWindow(p, kHelpTitle)) << p.Stderr();
            EXPECT_FALSE(x.FindWindow(p.pid(), "Help Error"));
        }
        x.SendDeleteRequest(*main);
        EXPECT_EQ(p.Wait(10s), 0);
        fs::remove(folder + "/TALMO.HLP");
    }
}

} // namespace
