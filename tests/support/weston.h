// A Wayland compositor of a test's own: weston's headless back end with XWayland, whose X
// display X11 programs use as on a Wayland desktop.
#pragma once

#include <memory>
#include <string>

#include "child_process.h"

// What a Weston runs, for TALMO_NEED_PROGRAMS(TALMO_WESTON_PROGRAMS) at the start of a test.
// clang-format off
#define TALMO_WESTON_PROGRAMS {"weston", "a Wayland compositor"}, {"Xwayland", "the compositor's X server"}
// clang-format on

namespace testsupport {

class Weston {
  public:
    Weston(); // starts it, in a runtime folder of its own, and waits for its X display
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    // Why weston cannot run here at all (not installed, or it ended at once with its own word of
    // why): a reason to skip, empty when it started.
    const std::string& cannot_run() const { return cannot_run_; }
    // Empty when it runs with an X display; else what went wrong, a fault of what is tested.
    const std::string& error() const { return error_; }
    const std::string& x_display() const { return display_; } // ":N"
    // Options for a child process started in this Wayland session: its DISPLAY (XWayland) and
    // WAYLAND_DISPLAY, as a session sets both.
    ChildProcess::Options In(ChildProcess::Options o) const;

  private:
    TempDir runtime_; // XDG_RUNTIME_DIR, which weston needs and CI does not have
    std::string socket_, display_, cannot_run_, error_;
    std::unique_ptr<ChildProcess> weston_;
};

} // namespace testsupport
