// The program talmo on an X server of a test's own, with or without a window manager: the
// settings that make the free-space alarm hide it, and what the tests ask of the server about it.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "profile_text.h"
#include "run_provides.h"
#include "talmo_child.h"
#include "x_display.h"
#include "x_server.h"

namespace talmoscreen {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::ProgramHost;
using testsupport::WaitFor;
using testsupport::XDisplay;
using testsupport::Xdo;
using testsupport::XServer;

// The free-space alarm on, hiding above 100 MB free, measuring every 100 ms.
inline OPTIONSREC AlarmProfile() {
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.fMinFreeAlarm = 1;
    rec.fNeverHide = 0;
    rec.ulMinFreeMB = 100;
    rec.ulInterval.Set(100);
    rec.wpFrame.x = 100, rec.wpFrame.y = 300, rec.wpFrame.cx = 320, rec.wpFrame.cy = 120;
    return rec;
}

// An X server of the test's own, with or without a manager, and a program folder.
struct TalmoScreen {
    explicit TalmoScreen(bool withManager)
        : manager(withManager), server({96, withManager}), x(server.display()) {}
    bool manager;
    XServer server;
    XDisplay x;
    ProgramHost host;
};

// Run once without a manager ("None"), once under openbox; instantiate with kManagers, ManagerName.
class OnAServer : public testing::TestWithParam<bool>, protected TalmoScreen {
  protected:
    OnAServer() : TalmoScreen(GetParam()) {}
    void SetUp() override {
        if (manager) TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
        ASSERT_FALSE(server.display().empty()) << server.error();
        ASSERT_TRUE(x.ok());
    }
};

inline const auto kManagers = testing::Values(false, true);
inline std::string ManagerName(const testing::TestParamInfo<bool>& i) {
    return i.param ? "Openbox" : "None";
}

inline bool HasKeyboard(XDisplay& x, Window w) {
    Window focus = 0;
    int revert;
    XGetInputFocus(x.dpy(), &focus, &revert);
    return focus == w;
}

// The settings notebook, opened with a right click on the numbers; 0 unless it came and has
// the keyboard.
inline Window OpenNotebook(XDisplay& x, ChildProcess& p, const std::string& display, Window main) {
    auto g = x.Geometry(main);
    if (!g || Xdo(display, "mousemove --window " + std::to_string(main) + " 30 " +
                               std::to_string(g->height - 20) + " click 3") != 0)
        return 0;
    Window nb = 0;
    WaitFor(
        [&] {
            auto w = x.FindWindow(p.pid(), "TALMO Settings");
            return w && HasKeyboard(x, nb = *w);
        },
        10s);
    return nb && HasKeyboard(x, nb) ? nb : 0;
}

// In the manager's client list, which task bars list from.
inline bool Listed(XDisplay& x, Window w) {
    const std::vector<Window> all = x.ClientList();
    return std::find(all.begin(), all.end(), w) != all.end();
}

inline bool InTheTaskBar(XDisplay& x, Window w) {
    const std::vector<std::string> state = x.NetWmState(w);
    return Listed(x, w) && std::find(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR") == state.end();
}

} // namespace talmoscreen
