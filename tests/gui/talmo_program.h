// The program talmo run as a user runs it: a child process in a folder of its own, with a host
// environment that it makes there, on the test's X display.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "x_display.h"

namespace testsupport {

inline const std::string kTalmo = std::string(TALMO_BIN_DIR) + "/talmo";

// A copy of the program with the libraries it links into the folder `bin` (made when missing),
// for tests that need it somewhere else than the build tree.
inline void CopyProgram(const std::string& bin) {
    std::filesystem::create_directories(bin);
    for (const char* f : {"talmo", "libtalmohost.so", "libtalmodll.so"})
        std::filesystem::copy_file(std::string(TALMO_BIN_DIR) + "/" + f, bin + "/" + f);
}

// The program's first mapped window named `name` (any when empty), or nullopt when none came
// within ten seconds or the program ended.
inline std::optional<Window> WaitForWindow(XDisplay& x, ChildProcess& p, const std::string& name = "") {
    using namespace std::chrono_literals;
    std::optional<Window> w;
    WaitFor([&] { return (w = x.FindWindow(p.pid(), name)).has_value() || !p.Running(); }, 10s);
    return w;
}

class TalmoProgram : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "these tests need an X display"; }
    // Runs in dir, with its host environment at dir/host.
    ChildProcess::Options Opts(std::vector<std::string> args) {
        ChildProcess::Options o;
        o.args = std::move(args);
        o.env["TALMO_HOST"] = dir.path() + "/host";
        o.cwd = dir.path();
        return o;
    }
    std::optional<Window> WaitForWindow(ChildProcess& p, const std::string& name = "") {
        return testsupport::WaitForWindow(x, p, name);
    }
    TempDir dir;
    XDisplay x;
};

} // namespace testsupport
