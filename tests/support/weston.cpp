// A Wayland compositor of a test's own: weston's headless back end with XWayland.
#include "weston.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

#include "needed_program.h"
#include "x_server.h"

namespace testsupport {

using namespace std::chrono_literals;

Weston::Weston() {
    cannot_run_ = MissingProgram({TALMO_WESTON_PROGRAMS});
    if (!cannot_run_.empty()) return;
    const std::string weston = FindProgram("weston");
    // XWayland's sockets go where every X server's do; a machine that has run none has no such
    // folder yet.
    if (mkdir("/tmp/.X11-unix", 01777) == 0) chmod("/tmp/.X11-unix", 01777);
    chmod(runtime_.path().c_str(), 0700); // weston refuses a runtime folder others may enter
    socket_ = "talmo-wayland-" + std::to_string(getpid());
    ChildProcess::Options o;
    o.args = {"--backend=headless-backend.so",
              "--xwayland",
              "--socket=" + socket_,
              "--width=1024",
              "--height=768",
              "--idle-time=0"};
    o.env["XDG_RUNTIME_DIR"] = runtime_.path();
    o.env["WAYLAND_DISPLAY"] = std::nullopt;
    o.env["DISPLAY"] = std::nullopt;
    weston_ = std::make_unique<ChildProcess>(weston, o);
    // It says in its log which X display its XWayland listens on.
    const std::regex listening("xserver listening on display (:[0-9]+)");
    WaitFor(
        [&] {
            std::smatch m;
            const std::string log = weston_->Stderr();
            if (std::regex_search(log, m, listening)) display_ = m[1];
            return !display_.empty() || !weston_->Running();
        },
        20s);
    if (!display_.empty()) return;
    if (!weston_->Running())
        cannot_run_ = "weston cannot run here, it ended at once: " + weston_->Stderr();
    else
        error_ = "weston runs but gave no X display within 20 seconds: " + weston_->Stderr();
}

Weston::~Weston() {
    if (!weston_) return;
    weston_->Signal(SIGTERM);
    if (!weston_->Wait(10s)) weston_->Signal(SIGKILL), weston_->Wait(5s);
}

ChildProcess::Options Weston::In(ChildProcess::Options o) const {
    o.env["XDG_RUNTIME_DIR"] = runtime_.path();
    o.env["WAYLAND_DISPLAY"] = socket_;
    o.env["DISPLAY"] = display_;
    o.env["XAUTHORITY"] = std::nullopt;
    return o;
}

} // namespace testsupport
