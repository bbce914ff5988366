// Starts a program as a child process for a test, with its own environment and folder.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
  public:
    struct Options {
        std::vector<std::string> args;                         // without the program itself
        std::map<std::string, std::optional<std::string>> env; // nullopt removes the variable
        std::string cwd;                                       // empty: the test's own
    };
    ChildProcess(const std::string& program, const Options& options);
    ~ChildProcess(); // kills the child if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status, or nullopt when the child has not ended within the timeout.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool Running();
    void Signal(int sig);
    // What the child wrote to standard error, and to standard output, so far.
    std::string Stderr() const;
    std::string Stdout() const;

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string stderr_path_, stdout_path_;
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Polls `condition` until it holds or `timeout` has passed.
template <typename F> bool WaitFor(F condition, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        struct timespec ts = {0, 20 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
}

} // namespace testsupport
