// An X server of a test's own (Xvfb at a resolution the test chooses), with or without a window
// manager (openbox), and what a test runs on it: the program, xdotool, its own connection.
#include "x_server.h"

#include <X11/Xatom.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "needed_program.h"

namespace testsupport {
namespace {

using namespace std::chrono_literals;

// The window that _NET_SUPPORTING_WM_CHECK on the root names, 0 when none.
Window ManagerCheckWindow(Display* dpy) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    Window check = 0;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False),
                           0, 1, False, XA_WINDOW, &type, &format, &n, &after, &data) == Success &&
        data && n == 1)
        check = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return check;
}

// It names a window that exists: a manager runs.
bool ManagerRuns(Display* dpy) {
    const Window check = ManagerCheckWindow(dpy);
    XWindowAttributes a;
    return check != 0 && XGetWindowAttributes(dpy, check, &a) != 0;
}

// The manager takes windows on: a window of the test's own gets reparented into the manager's
// frame when mapped. A manager that has only just claimed the screen drops the requests that
// come meanwhile, so the window is mapped anew until one is taken.
bool ManagerTakesWindows(Display* dpy) {
    Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 10, 10, 0, 0, 0);
    auto taken = [&] {
        Window root, parent, *children = nullptr;
        unsigned n = 0;
        XSync(dpy, False);
        if (!XQueryTree(dpy, probe, &root, &parent, &children, &n)) return false;
        if (children) XFree(children);
        return parent != root;
    };
    bool ok = false;
    for (int attempt = 0; attempt < 30 && !ok; ++attempt) {
        XUnmapWindow(dpy, probe);
        XMapWindow(dpy, probe);
        ok = WaitFor(taken, 500ms);
    }
    XDestroyWindow(dpy, probe);
    XSync(dpy, False);
    return ok;
}

} // namespace

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

XServer::XServer(const Options& options) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        error_ = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    // Xvfb picks a free display and writes its number to standard output.
    ChildProcess::Options o;
    // No reset when the last client goes: what xrdb merged stays with the server.
    o.args = {"-displayfd", "1",   "-screen", "0", options.screen, "-dpi", std::to_string(options.dpi),
              "-nolisten",  "tcp", "-noreset"};
    server_ = std::make_unique<ChildProcess>(xvfb, o);
    std::string number;
    WaitFor(
        [&] {
            const std::string out = server_->Stdout();
            if (out.find('\n') != std::string::npos) number = out.substr(0, out.find('\n'));
            return !number.empty() || !server_->Running();
        },
        15s);
    if (number.empty()) {
        error_ = "Xvfb did not start: " + server_->Stderr();
        return;
    }
    display_ = ":" + number;
    if (!options.window_manager) return;

    error_ = MissingProgram({TALMO_WINDOW_MANAGER});
    if (!error_.empty()) return;
    const std::string openbox = FindProgram("openbox");
    ChildProcess::Options wm;
    wm.args = {"--sm-disable"};
    manager_ = std::make_unique<ChildProcess>(openbox, On(wm));
    auto x = Connect();
    if (!x->ok() || !WaitFor([&] { return ManagerRuns(x->dpy()) || !manager_->Running(); }, 15s) ||
        !manager_->Running() || !ManagerTakesWindows(x->dpy()))
        error_ = "openbox did not start: " + manager_->Stderr();
}

XServer::~XServer() {
    for (auto* p : {&manager_, &server_}) {
        if (!*p) continue;
        (*p)->Signal(SIGTERM);
        (*p)->Wait(5s);
        p->reset();
    }
}

void XServer::Kill() {
    if (!server_) return;
    server_->Signal(SIGKILL);
    server_->Wait(5s);
}

std::unique_ptr<XDisplay> XServer::Connect() const {
    // XDisplay opens $DISPLAY: point it here just for the opening.
    const char* was = std::getenv("DISPLAY");
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("DISPLAY", display_.c_str(), 1);
    auto x = std::make_unique<XDisplay>();
    if (saved)
        setenv("DISPLAY", saved->c_str(), 1);
    else
        unsetenv("DISPLAY");
    return x;
}

ChildProcess::Options XServer::On(ChildProcess::Options o) const {
    o.env["DISPLAY"] = display_;
    o.env["XAUTHORITY"] = std::nullopt; // the server takes every local client
    return o;
}

bool XServer::Xdotool(const std::vector<std::string>& args) const {
    ChildProcess::Options o;
    o.args = args;
    ChildProcess p(FindProgram("xdotool"), On(o));
    return p.Wait(30s) == 0;
}

std::string XServer::RestartManager() const {
    if (!manager_) return "no window manager runs";
    auto x = Connect();
    Display* dpy = x->dpy();
    // The manager that ends destroys its check window; the one started anew may get the same id.
    const Window before = ManagerCheckWindow(dpy);
    if (!before) return "no window manager runs";
    XSelectInput(dpy, before, StructureNotifyMask);
    XSync(dpy, False);
    ChildProcess::Options o;
    o.args = {"--restart"};
    ChildProcess restart(FindProgram("openbox"), On(o));
    if (restart.Wait(10s) != 0) return "openbox --restart failed: " + restart.Stderr();
    XEvent e;
    const auto destroyed = [&] { return XCheckTypedWindowEvent(dpy, before, DestroyNotify, &e) != 0; };
    if (!WaitFor(destroyed, 10s)) return "openbox did not end for its restart";
    if (!WaitFor([&] { return ManagerRuns(dpy); }, 15s))
        return "openbox did not come back: " + manager_->Stderr();
    if (!ManagerTakesWindows(x->dpy())) return "openbox takes no windows after its restart";
    return "";
}

std::string XServer::MergeResources(const std::string& resources) const {
    const std::string xrdb = FindProgram("xrdb");
    if (xrdb.empty()) return "xrdb is not installed (Debian package x11-xserver-utils)";
    TempDir dir;
    const std::string file = dir.path() + "/resources";
    std::ofstream(file) << resources << '\n';
    ChildProcess::Options o;
    o.args = {"-nocpp", "-merge", file};
    ChildProcess p(xrdb, On(o));
    const std::optional<int> status = p.Wait(30s);
    return status == 0 ? "" : "xrdb -merge failed: " + p.Stderr();
}

} // namespace testsupport
