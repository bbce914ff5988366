// An X server of a test's own (Xvfb at a resolution the test chooses), with or without a window
// manager (openbox), and what a test runs on it: the program, xdotool, its own connection. Tests
// that change the server's state or end it use one of these, never the suite's shared display.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "x_display.h"

// The window manager that XServer runs when asked: TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER) at the
// start of a test under it.
#define TALMO_WINDOW_MANAGER                                                                                 \
    { "openbox", "a window manager" }

namespace testsupport {

// A program's full path along PATH, empty when it is not installed.
std::string FindProgram(const std::string& name);

class XServer {
  public:
    struct Options {
        int dpi = 96;
        bool window_manager = false; // openbox, running before the server is handed out
        const char* screen = "1024x768x24";
    };
    XServer() : XServer(Options{}) {}
    explicit XServer(const Options& options);
    ~XServer(); // the manager and the server end with it
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server (and the manager asked for) runs; else what went wrong.
    const std::string& error() const { return error_; }
    bool ok() const { return error_.empty() && !display_.empty(); }
    const std::string& display() const { return display_; } // ":N"

    // A connection of the test's own to this server.
    std::unique_ptr<XDisplay> Connect() const;
    // Options for a child process shown on this server.
    ChildProcess::Options On(ChildProcess::Options o) const;
    // Runs xdotool with `args` on this server; true when it ended with status 0.
    bool Xdotool(const std::vector<std::string>& args) const;
    // Merges `resources` ("Xft.dpi: 192") into the server's resource database with xrdb, as a
    // desktop does at login or when its settings change; empty when that worked, else what went
    // wrong. The server keeps them until it ends.
    std::string MergeResources(const std::string& resources) const;
    // Restarts the window manager (openbox --restart), as a desktop's settings do, and waits until
    // it manages windows again; empty when that worked, else what went wrong.
    std::string RestartManager() const;
    // Ends the server at once (SIGKILL), as a crash would, and waits until it is gone.
    void Kill();

  private:
    std::string error_, display_;
    std::unique_ptr<ChildProcess> server_, manager_;
};

} // namespace testsupport
