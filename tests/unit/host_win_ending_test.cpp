// SIGTERM and SIGINT once a program asked for a lasting handling: a blocking call returns
// instead of restarting, and a process stuck on its way out still ends with 0 by the deadline.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "child_process.h"
#include "host/hwin.h"

namespace {

using namespace std::chrono_literals;

// A read from a pipe that nobody writes to: blocks until a signal interrupts it.
int BlockedRead() {
    int fds[2];
    if (::pipe(fds) != 0) return -2;
    char ch;
    return static_cast<int>(::read(fds[0], &ch, 1));
}

// A child process (fresh signal handling, no threads) that asks for the lasting handling with
// `deadline_ms`, then blocks in a read: once (ending with 3 when the read returned EINTR, else 4)
// or again after every interruption. It gets `sig` until it ends; the answer is its exit status,
// 128 + the signal that ended it, or nullopt when it did not end within ten seconds.
std::optional<int> SignalledChild(int sig, uint32_t deadline_ms, bool retry) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        hwin_end_within(deadline_ms, [](int status) { ::_exit(status); });
        (void)!::write(ready[1], "r", 1);
        if (!retry) ::_exit(BlockedRead() < 0 && errno == EINTR ? 3 : 4);
        for (;;)
            BlockedRead();
    }
    ::close(ready[1]);
    char ch;
    const bool started = ::read(ready[0], &ch, 1) == 1;
    ::close(ready[0]);
    int status = 0;
    // Again and again: a signal that came just before the read began interrupted nothing.
    const bool ended = started && testsupport::WaitFor(
                                      [&] {
                                          if (::waitpid(pid, &status, WNOHANG) == pid) return true;
                                          ::kill(pid, sig);
                                          return false;
                                      },
                                      10s);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(HostEnding, SignalsInterruptBlockingCallsAndTheDeadlineEndsWhatStaysStuck) {
    struct Case {
        const char* name;
        int signal;
        uint32_t deadline_ms;
        bool retry;
        std::optional<int> status;
    };
    const Case cases[] = {
        // The call returns with EINTR instead of being restarted by the handler.
        {"a blocking read returns", SIGTERM, 60000, false, 3},
        // A reader that retries on EINTR stays stuck; the deadline ends the process with 0.
        {"stuck for good, SIGTERM", SIGTERM, 200, true, 0},
        {"stuck for good, SIGINT", SIGINT, 200, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SignalledChild(c.signal, c.deadline_ms, c.retry), c.status);
    }
}

} // namespace
