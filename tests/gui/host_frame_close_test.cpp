// A program's loop ends with exit code 0 on the manager's close request and on SIGTERM.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "host_gui_fixture.h"

extern char** environ;

namespace {

using hosttest::Observer;

// host_frame_demo as a child process whose first line names its X window.
class DemoProgram {
  public:
    DemoProgram() {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string path = std::string(TALMO_BIN_DIR) + "/host_frame_demo";
        char* argv[] = {path.data(), nullptr};
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~DemoProgram() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    // The window the program printed, within the patience; 0 when none came.
    Window ReadWindow() {
        std::string line;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hosttest::kPatience);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[64];
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        unsigned long id = 0;
        return std::sscanf(line.c_str(), "window %lu", &id) == 1 ? id : 0;
    }
    // The exit status within the patience, -1 if it is still running.
    int WaitForExit() {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hosttest::kPatience);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
};

void SendDeleteWindow(Display* d, Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &ev);
    XFlush(d);
}

TEST(HostFrameClose, TheLoopEndsWithZeroOnCloseRequestAndOnSigterm) {
    struct Case {
        const char* name;
        void (*ask_to_end)(Display*, Window, pid_t);
    };
    const Case cases[] = {
        {"WM_DELETE_WINDOW", [](Display* d, Window w, pid_t) { SendDeleteWindow(d, w); }},
        {"SIGTERM", [](Display*, Window, pid_t pid) { kill(pid, SIGTERM); }},
    };
    Observer observer;
    ASSERT_NE(observer.display(), nullptr);
    for (const Case& c : cases) {
        DemoProgram demo;
        ASSERT_GT(demo.pid(), 0) << c.name;
        Window w = demo.ReadWindow();
        ASSERT_NE(w, 0u) << c.name;
        c.ask_to_end(observer.display(), w, demo.pid());
        EXPECT_EQ(demo.WaitForExit(), 0) << c.name;
    }
}

} // namespace
