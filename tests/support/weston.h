// A Wayland compositor of a test's own: weston's headless back end with XWayland, whose X
// display X11 programs use as on a Wayland desktop.
#pragma once

#include <memory>
#include <string>

#include "child_process.h"

namespace testsupport {

class Weston {
  public:
    Weston(); // starts it, in a runtime folder of its own, and waits for its X display
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    // Empty when it runs with an X display; else what went wrong.
    const std::string& error() const { return error_; }
    const std::string& x_display() const { return display_; } // ":N"
    // Options for a child process started in this Wayland session: its DISPLAY (XWayland) and
    // WAYLAND_DISPLAY, as a session sets both.
    ChildProcess::Options In(ChildProcess::Options o) const;

  private:
    TempDir runtime_; // XDG_RUNTIME_DIR, which weston needs and CI does not have
    std::string socket_, display_, error_;
    std::unique_ptr<ChildProcess> weston_;
};

} // namespace testsupport
