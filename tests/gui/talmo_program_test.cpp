// The program talmo as a user starts it: start-up, first window, help error, the ways it ends.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "child_process.h"
#include "profile_text.h"
#include "talmo_child.h"
#include "talmo_program.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::kTalmo;
using testsupport::TalmoProgram;
using testsupport::TempDir;
using testsupport::XDisplay;

TEST_F(TalmoProgram, WithoutADisplayItSaysSoAndFails) {
    auto o = Opts({"h"});
    o.env["DISPLAY"] = std::nullopt;
    ChildProcess p(kTalmo, o);
    auto status = p.Wait(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_NE(p.Stderr().find("display"), std::string::npos) << p.Stderr();
}

TEST_F(TalmoProgram, FirstStartCreatesTheHostEnvironmentAndPlacesTheWindow) {
    ChildProcess p(kTalmo, Opts({"h"}));
    auto w = WaitForWindow(p);
    ASSERT_TRUE(w) << p.Stderr();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/host/drive_c/CONFIG.SYS"));

    // Two fifths of the screen wide (or wider where a large font's figures need it, as the
    // scale tests show), five title bars high, one window height above the bottom.
    auto g = x.Geometry(*w);
    ASSERT_TRUE(g);
    EXPECT_GE(g->width, static_cast<int>(x.ScreenWidth() / 2.5));
    EXPECT_EQ(g->height % 5, 0);
    EXPECT_EQ(g->x, 0);
    EXPECT_EQ(x.HostY(*g), g->height);
    // The task-list entry, and with it the task-bar title, comes just after the frame is shown.
    EXPECT_TRUE(testsupport::WaitFor([&] { return x.Name(*w) == "Talmo"; }, 5s)) << x.Name(*w);
}

// The close request of the window manager, SIGTERM and SIGINT all end talmo with status 0.
TEST_F(TalmoProgram, EndsWithStatusZero) {
    for (int how : {0, SIGTERM, SIGINT}) {
        SCOPED_TRACE(how == 0 ? "close request" : strsignal(how));
        ChildProcess p(kTalmo, Opts({"h"}));
        auto w = WaitForWindow(p);
        ASSERT_TRUE(w) << p.Stderr();
        if (how == 0)
            x.SendDeleteRequest(*w);
        else
            p.Signal(how);
        auto status = p.Wait(10s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << p.Stderr();
    }
}

// A copy of the program without its help library beside it: "Help Error" once, saying where help
// was looked for, then it runs.
TEST_F(TalmoProgram, MissingHelpLibraryIsReportedOnceAndTheMonitorRuns) {
    std::string bin = dir.path() + "/bin";
    testsupport::CopyProgram(bin);
    ChildProcess p(bin + "/talmo", Opts({}));

    auto box = WaitForWindow(p, "Help Error");
    ASSERT_TRUE(box) << p.Stderr();
    // The box says why, naming the folders where help was looked for, as standard error does.
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + std::to_string(*box) + " key ctrl+c").c_str()), 0);
    std::string said;
    testsupport::WaitFor([&] { return !(said = x.Clipboard()).empty(); }, 5s);
    for (const std::string& folder : {bin, dir.path() + "/share/talmo"}) {
        EXPECT_NE(said.find(folder), std::string::npos) << said;
        EXPECT_NE(p.Stderr().find(folder), std::string::npos) << p.Stderr();
    }
    x.SendDeleteRequest(*box);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !x.FindWindow(p.pid(), "Help Error"); }, 5s))
        << "the box closes";
    auto w = WaitForWindow(p, "Talmo");
    ASSERT_TRUE(w) << p.Stderr();
    EXPECT_TRUE(p.Running());
    x.SendDeleteRequest(*w);
    EXPECT_EQ(p.Wait(10s), 0);
    std::string err = p.Stderr();
    size_t first = err.find("online help is not available");
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find("online help is not available", first + 1), std::string::npos) << err;
}

// A hand-written TALMO.INI in the current directory: talmo takes its geometry and settings.
TEST_F(TalmoProgram, TakesTheSettingsOfAHandWrittenProfile) {
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.wpFrame.x = 50;
    rec.wpFrame.y = 300;
    rec.wpFrame.cx = 333;
    rec.wpFrame.cy = 99;
    rec.fTaskList = 0;
    std::ofstream(dir.path() + "/TALMO.INI") << testsupport::ProfileText(rec);
    ChildProcess p(kTalmo, Opts({"h"}));
    auto w = WaitForWindow(p);
    ASSERT_TRUE(w) << p.Stderr();
    auto g = x.Geometry(*w);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, 50);
    EXPECT_EQ(g->width, 333);
    EXPECT_EQ(g->height, 99);
    EXPECT_EQ(x.HostY(*g), 300) << "the lower edge, counted from the bottom";
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            auto st = x.NetWmState(*w);
            return std::find(st.begin(), st.end(), "_NET_WM_STATE_SKIP_TASKBAR") != st.end();
        },
        5s))
        << "no task-bar entry";
    EXPECT_EQ(p.Stderr(), "");
}

// A face that is not installed is said with the font drawn in its place, which is the default
// face at the size asked for: the window looks the same as with that font asked for.
TEST_F(TalmoProgram, AFontThatIsNotInstalledIsSaidWithTheOneUsed) {
    struct Case {
        const char* font;
        std::string err;
    } const cases[] = {
        {"12.DejaVu Sans", ""},
        {"12.NoSuchFontXYZ", "talmo: font \"12.NoSuchFontXYZ\": no face \"NoSuchFontXYZ\" is installed; "
                             "12.DejaVu Sans is used\n"},
    };
    std::vector<testsupport::XPixels> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        testsupport::ProgramHost host;
        OPTIONSREC rec = testsupport::DefaultOptions();
        rec.wpFrame.x = 40;
        rec.wpFrame.y = 400;
        rec.wpFrame.cx = 320;
        rec.wpFrame.cy = 90;
        std::strcpy(rec.szFont, c.font);
        host.WriteProfile(rec);
        ChildProcess p(kTalmo, host.Opts());
        auto w = WaitForWindow(p);
        ASSERT_TRUE(w) << p.Stderr();
        seen.push_back(testsupport::Painted(x, *w));
        EXPECT_EQ(p.Stderr(), c.err);
    }
    EXPECT_TRUE(seen[0] == seen[1]) << "the default face at 12 points";
}

// A real double click of mouse button 1 on the numbers strips the title bar, and the next one
// brings it back; the lower edge stays where it was, and the height changes by the title
// bar's height as the screen shows it.
TEST_F(TalmoProgram, DoubleClickStripsAndRestoresTheTitleBar) {
    ChildProcess p(kTalmo, Opts({"h"}));
    auto w = WaitForWindow(p);
    ASSERT_TRUE(w) << p.Stderr();
    const int titleRows = testsupport::TitleBarRows(testsupport::Painted(x, *w));
    ASSERT_GT(titleRows, 0);
    auto start = x.Geometry(*w);
    ASSERT_TRUE(start);
    const int bottom = start->y + start->height;
    int height = start->height;
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i == 0 ? "strip" : "restore");
        // Low in the window: the client area in both states.
        std::string cmd = "xdotool mousemove " + std::to_string(start->x + 40) + " " +
                          std::to_string(bottom - 15) + " click --repeat 2 --delay 60 1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "xdotool is needed";
        const int expected = i == 0 ? start->height - titleRows : start->height;
        EXPECT_TRUE(testsupport::WaitFor(
            [&] {
                auto g = x.Geometry(*w);
                return g && (height = g->height) == expected && g->y + g->height == bottom;
            },
            5s))
            << "height " << height;
        EXPECT_EQ(testsupport::TitleBarRows(testsupport::Painted(x, *w, i == 1)), i == 0 ? 0 : titleRows);
    }
}

} // namespace
