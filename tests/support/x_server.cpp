// An X server of a test's own (Xvfb), with or without a window manager.
#include "x_server.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

using namespace std::chrono_literals;

// The number Xvfb writes to its -displayfd once it accepts connections, within 10 s.
std::string read_display(int fd) {
    std::string text;
    auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[32];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.find('\n') != std::string::npos) break;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "" : ":" + text;
}

// A manager that announces itself may still be starting: it runs once it takes on a window
// that the test maps (sets WM_STATE on it).
bool manager_running(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom state = XInternAtom(d, "WM_STATE", False);
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &n,
                       &after, &data);
    if (data) XFree(data);
    bool managed = false;
    if (n == 1) {
        Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(d, probe);
        XSync(d, False);
        managed = WaitFor(
            [&] {
                unsigned long count = 0;
                data = nullptr;
                XGetWindowProperty(d, probe, state, 0, 2, False, state, &type, &format, &count, &after,
                                   &data);
                if (data) XFree(data);
                return count > 0;
            },
            5s);
        XDestroyWindow(d, probe);
        XSync(d, False);
    }
    XCloseDisplay(d);
    return managed;
}

} // namespace

XServer::XServer(const Options& options) {
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = "no pipe";
        return;
    }
    // What Xvfb says (it tries displays in use first) goes to a file, for why() on failure.
    char log[] = "/tmp/talmo-xvfb-XXXXXX";
    const int logFd = mkstemp(log);
    server_ = fork();
    if (server_ == 0) {
        close(fds[0]);
        if (logFd >= 0) {
            dup2(logFd, 1);
            dup2(logFd, 2);
        }
        const std::string fd = std::to_string(fds[1]), dpi = std::to_string(options.dpi);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-dpi", dpi.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (server_ > 0) display_ = read_display(fds[0]);
    close(fds[0]);
    if (logFd >= 0) close(logFd);
    if (display_.empty()) {
        std::ifstream in(log);
        why_ = "Xvfb did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    unlink(log);
    if (display_.empty()) return;
    if (!options.manager) return;
    ChildProcess::Options o;
    o.args = {"--sm-disable"};
    o.env["DISPLAY"] = display_;
    manager_ = std::make_unique<ChildProcess>("/usr/bin/openbox", o);
    if (!WaitFor([&] { return manager_running(display_) || !manager_->Running(); }, 10s) ||
        !manager_->Running()) {
        const std::optional<int> status = manager_->Wait(0ms);
        why_ = "openbox did not start (" +
               (status ? "status " + std::to_string(*status) : std::string("running")) +
               "): " + manager_->Stderr();
        display_.clear();
    }
}

XServer::~XServer() {
    if (manager_) {
        manager_->Signal(SIGTERM);
        manager_->Wait(5s);
        manager_.reset();
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        int status;
        const bool ended = WaitFor([&] { return waitpid(server_, &status, WNOHANG) == server_; }, 5s);
        if (!ended) {
            kill(server_, SIGKILL);
            waitpid(server_, &status, 0);
        }
    }
}

} // namespace testsupport
