// What talmo's windows tell the desktop: the program's class, its process and machine, normal
// and dialog window types, a dialog transient for its owner; with and without a window manager.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "child_process.h"
#include "x_identity.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::XServer;

const std::string kTalmo = std::string(TALMO_BIN_DIR) + "/talmo";

struct Desktop {
    const char* name;
    bool window_manager;
};
void PrintTo(const Desktop& d, std::ostream* os) {
    *os << d.name;
}

class TalmoIdentity : public testing::TestWithParam<Desktop> {
  protected:
    XServer server_{{96, GetParam().window_manager}};
    testsupport::TempDir dir_;
};

TEST_P(TalmoIdentity, EveryWindowNamesTheProgramAndItsKind) {
    ASSERT_EQ(server_.error(), "");
    auto x = server_.Connect();
    ASSERT_TRUE(x->ok());
    Display* dpy = x->dpy();
    ChildProcess::Options o;
    o.args = {"h"};
    o.env["TALMO_HOST"] = dir_.path() + "/host";
    o.cwd = dir_.path();
    ChildProcess talmo(kTalmo, server_.On(o));
    Window main = 0;
    testsupport::WaitFor(
        [&] { return (main = x->FindWindow(talmo.pid()).value_or(0)) != 0 || !talmo.Running(); }, 15s);
    ASSERT_NE(main, 0u) << talmo.Stderr();

    // The first save asks where TALMO.INI goes, in a dialog of the main window.
    auto g = x->Geometry(main);
    ASSERT_TRUE(g);
    ASSERT_TRUE(server_.Xdotool({"mousemove", std::to_string(g->x + g->width / 2),
                                 std::to_string(g->y + g->height * 2 / 3), "click", "1", "key", "ctrl+s"}));
    Window dialog = 0;
    testsupport::WaitFor(
        [&] {
            for (Window w : x->WindowsOfPid(talmo.pid()))
                if (w != main && x->Viewable(w)) dialog = w;
            return dialog != 0;
        },
        15s);
    ASSERT_NE(dialog, 0u) << talmo.Stderr();

    char host[256] = "";
    gethostname(host, sizeof host - 1);
    struct Expected {
        const char* what;
        Window window;
        const char* type;
        Window transient_for;
        const char* manager_type; // as openbox took it on
    };
    for (const Expected& e : {Expected{"main frame", main, "_NET_WM_WINDOW_TYPE_NORMAL", 0, "normal"},
                              Expected{"dialog", dialog, "_NET_WM_WINDOW_TYPE_DIALOG", main, "dialog"}}) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(testsupport::WmClass(dpy, e.window),
                  std::make_pair(std::string("talmo"), std::string("Talmo")));
        EXPECT_EQ(testsupport::Cardinal(dpy, e.window, "_NET_WM_PID"), talmo.pid());
        EXPECT_EQ(testsupport::ClientMachine(dpy, e.window), host);
        EXPECT_EQ(x->AtomNames(e.window, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{e.type});
        EXPECT_EQ(testsupport::TransientFor(dpy, e.window), e.transient_for);
        if (GetParam().window_manager) {
            EXPECT_EQ(x->Utf8Text(e.window, "_OB_APP_TYPE"), e.manager_type);
        }
    }
    talmo.Signal(SIGTERM);
    EXPECT_EQ(talmo.Wait(10s), 0) << talmo.Stderr();
}

INSTANTIATE_TEST_SUITE_P(Desktops, TalmoIdentity,
                         testing::Values(Desktop{"WithoutAWindowManager", false},
                                         Desktop{"UnderOpenbox", true}),
                         [](const testing::TestParamInfo<Desktop>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
