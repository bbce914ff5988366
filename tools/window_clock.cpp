// Starts a program and tells how long it took to map its first window and to draw into it, as
// the X server saw it: its MapNotify, then the DAMAGE report after which the window shows more
// than one colour.
// Usage: window_clock [-v] [-t timeout-ms] command [argument ...]
// Prints "PID MAPPED-MS PAINTED-MS" (- for what did not happen in time) and leaves the program
// running, its standard output on /dev/null; -v lists every map and damage report on standard
// error until the timeout.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// More than one colour in the window: something was drawn over its background.
bool ShowsAPicture(Display* d, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
    XImage* im = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!im) return false;
    bool picture = false;
    const unsigned long first = XGetPixel(im, 0, 0);
    for (int y = 0; y < a.height && !picture; ++y)
        for (int x = 0; x < a.width && !picture; ++x)
            picture = XGetPixel(im, x, y) != first;
    XDestroyImage(im);
    return picture;
}

void Print(pid_t pid, double mapped, double painted) {
    std::printf("%d ", static_cast<int>(pid));
    mapped < 0 ? std::printf("- ") : std::printf("%.1f ", mapped);
    painted < 0 ? std::printf("-\n") : std::printf("%.1f\n", painted);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    double timeout = 10000;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "-v") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[first], "-t") == 0 && first + 1 < argc) {
            timeout = std::atof(argv[++first]);
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: window_clock [-v] [-t timeout-ms] command [argument ...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    int damage_event = 0, damage_error = 0;
    if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error)) {
        std::fprintf(stderr, "window_clock: no X display with the DAMAGE extension\n");
        return 2;
    }
    fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        // The caller reads this clock's answer from standard output until it closes.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    // Every top-level window created since the start is watched; the first mapped one counts.
    // It counts as painted once it shows more than its background: a window's first damage
    // report is often the server filling it with its background colour at the map.
    std::vector<Window> created;
    Window shown = 0;
    double mapped = -1, painted = -1, damaged = -1;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    while (painted < 0 || verbose) {
        const double left = start + timeout - NowMs();
        if (left <= 0) break;
        if (!XPending(d)) {
            // All reports so far are in: does the window show a picture now?
            if (painted < 0 && damaged >= 0) {
                const bool drawn = ShowsAPicture(d, shown);
                if (drawn && !XPending(d)) painted = damaged; // no drawing came in meanwhile
                if (drawn || !XPending(d)) damaged = -1;
                continue;
            }
            poll(&p, 1, static_cast<int>(left) + 1);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        const double t = NowMs() - start;
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            XDamageCreate(d, e.xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(d);
            created.push_back(e.xcreatewindow.window);
        } else if (e.type == MapNotify && !shown) {
            for (Window w : created)
                if (w == e.xmap.window) shown = w, mapped = t;
            if (verbose && shown) std::fprintf(stderr, "%8.1f ms  map 0x%lx\n", t, e.xmap.window);
        } else if (e.type == damage_event + XDamageNotify) {
            const auto& dn = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (verbose)
                std::fprintf(stderr, "%8.1f ms  damage 0x%lx %dx%d+%d+%d\n", t, dn.drawable, dn.area.width,
                             dn.area.height, dn.area.x, dn.area.y);
            if (shown && dn.drawable == shown) damaged = t;
        }
    }
    Print(pid, mapped, painted);
    return 0;
}
