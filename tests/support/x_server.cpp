// An X server of a test's own (Xvfb on a free display number), for tests that change or end it.
#include "x_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace testsupport {
namespace {

constexpr int kWidth = 640, kHeight = 480;

pid_t StartXvfb(const std::string& display) {
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) dup2(devnull, 0), dup2(devnull, 1), dup2(devnull, 2);
        const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-dpi", "96", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The display is this server's: its lock file names the server's process (a server that found
// the number taken has ended), and what answers there has this server's screen.
bool Owns(pid_t pid, const std::string& number) {
    std::ifstream lock("/tmp/.X" + number + "-lock");
    long owner = 0;
    if (!(lock >> owner) || owner != pid) return false;
    Display* d = XOpenDisplay((":" + number).c_str());
    if (!d) return false;
    const bool mine =
        DisplayWidth(d, DefaultScreen(d)) == kWidth && DisplayHeight(d, DefaultScreen(d)) == kHeight;
    XCloseDisplay(d);
    return mine;
}

} // namespace

// A number of its own choice, far from the low ones that xvfb-run and -displayfd take; one that
// another server holds ends this server at once, and the next number is tried.
XServer::XServer() {
    using Clock = std::chrono::steady_clock;
    std::mt19937 random(static_cast<unsigned>(getpid()) ^
                        static_cast<unsigned>(Clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> numbers(300, 899);
    for (int attempt = 0; attempt < 10 && display_.empty(); attempt++) {
        const std::string number = std::to_string(numbers(random));
        pid_ = StartXvfb(":" + number);
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < end) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) { // the number was taken
                pid_ = -1;
                break;
            }
            if (Owns(pid_, number)) {
                display_ = ":" + number;
                break;
            }
            usleep(20 * 1000);
        }
        if (display_.empty()) Kill();
    }
}

// Asked to end, the server takes its lock file and socket with it.
XServer::~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; i++, usleep(20 * 1000))
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    Kill();
}

// A killed server leaves its lock file and socket behind. They are taken away while the lock
// still names the dead server: no other server can hold the number then.
void XServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    if (!display_.empty()) {
        const std::string number = display_.substr(1);
        std::ifstream lock("/tmp/.X" + number + "-lock");
        long owner = 0;
        if (lock >> owner && owner == pid_) {
            unlink(("/tmp/.X11-unix/X" + number).c_str());
            unlink(("/tmp/.X" + number + "-lock").c_str());
        }
    }
    pid_ = -1;
}

} // namespace testsupport
