// An X server of a test's own (Xvfb), with or without a window manager, for tests that change
// what the whole display sees: a manager, the monitors.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "child_process.h"

namespace testsupport {

class XServer {
  public:
    struct Options {
        bool manager = false; // openbox, running before the test starts its program
        int dpi = 96;
    };
    explicit XServer(const Options& options);
    ~XServer(); // ends the manager and the server
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty when the server did not come up (why() says what went wrong).
    const std::string& display() const { return display_; }
    const std::string& why() const { return why_; }

  private:
    pid_t server_ = -1;
    std::unique_ptr<ChildProcess> manager_;
    std::string display_, why_;
};

} // namespace testsupport
