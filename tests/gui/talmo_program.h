// The program talmo run as a user runs it: a child process in a folder of its own, with a host
// environment that it makes there, on the test's X display.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.h"
#include "run_provides.h"
#include "version.h"
#include "x_display.h"

namespace testsupport {

inline const std::string kTalmo = std::string(TALMO_BIN_DIR) + "/talmo";

// A copy of the program with the libraries it links into the folder `bin` (made when missing),
// for tests that need it somewhere else than the build tree.
inline void CopyProgram(const std::string& bin) {
    std::filesystem::create_directories(bin);
    for (const char* f : {"talmo", "libtalmohost.so." TALMO_VERSION, "libtalmodll.so." TALMO_VERSION})
        std::filesystem::copy_file(std::string(TALMO_BIN_DIR) + "/" + f, bin + "/" + f);
}

// How a test runs talmo: in `dir`, with its host environment at dir/host, with `args` (by
// default the h switch: no help), and with no HELP variable of the caller's.
inline ChildProcess::Options TalmoOptions(const std::string& dir, std::vector<std::string> args = {"h"}) {
    ChildProcess::Options o;
    o.args = std::move(args);
    o.env["TALMO_HOST"] = dir + "/host";
    o.env["HELP"] = std::nullopt;
    o.cwd = dir;
    return o;
}

// The program's first mapped window named `name` (any when empty), or nullopt when none came
// within fifteen seconds or the program ended.
inline std::optional<Window> WaitForWindow(XDisplay& x, ChildProcess& p, const std::string& name = "") {
    using namespace std::chrono_literals;
    std::optional<Window> w;
    WaitFor([&] { return (w = x.FindWindow(p.pid(), name)).has_value() || !p.Running(); }, 15s);
    return w;
}

// A mapped window of the program other than `main` (a dialog it opened), or 0 when none came
// within fifteen seconds.
inline Window WaitForDialog(XDisplay& x, ChildProcess& p, Window main) {
    using namespace std::chrono_literals;
    Window dialog = 0;
    WaitFor(
        [&] {
            for (Window w : x.WindowsOfPid(p.pid()))
                if (w != main && x.Viewable(w)) dialog = w;
            return dialog != 0;
        },
        15s);
    return dialog;
}

// The desktops that a test of the window's behaviour runs on: a bare X server, and one with a
// window manager; instantiate with testing::ValuesIn(kDesktops), DesktopName.
struct Desktop {
    const char* name;
    bool window_manager;
};
inline constexpr Desktop kDesktops[] = {{"WithoutAWindowManager", false}, {"UnderOpenbox", true}};
inline void PrintTo(const Desktop& d, std::ostream* os) {
    *os << d.name;
}
inline std::string DesktopName(const testing::TestParamInfo<Desktop>& param) {
    return param.param.name;
}

class TalmoProgram : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "these tests need an X display"; }
    ChildProcess::Options Opts(std::vector<std::string> args) {
        return TalmoOptions(dir.path(), std::move(args));
    }
    std::optional<Window> WaitForWindow(ChildProcess& p, const std::string& name = "") {
        return testsupport::WaitForWindow(x, p, name);
    }
    TempDir dir;
    XDisplay x;
};

} // namespace testsupport
