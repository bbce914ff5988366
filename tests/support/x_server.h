// An X server of a test's own (Xvfb on a free display number), for tests that change or end it.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

class XServer {
  public:
    XServer();  // starts Xvfb; ok() tells whether it runs
    ~XServer(); // ends it, if it still runs, as a session ends it
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; } // ":N"
    // Ends the server at once (SIGKILL), as a crash would, and waits until it is gone.
    void Kill();

  private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace testsupport
