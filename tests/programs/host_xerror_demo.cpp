// Requests the X server refuses, made on the host's own connection, for the test of the lasting
// X error handler: `refused N` makes N of them; `stale-wm` first leaves a manager's check window
// that no longer exists and shows a frame (which probes for a manager), then makes one. Prints
// "alive" and ends with 0 when the program went on.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/hsys.h"
#include "host/hwin.h"
#include "htesting.h"

namespace {

// A window id that was valid a moment ago: the server refuses every request about it.
Window GoneWindow(Display* d) {
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(d, w);
    XSync(d, False);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    hsys_set_identity("talmo", "TALMO_HOST");
    char why[256] = "";
    if (argc < 2 || !hwin_open_display(why, sizeof why)) {
        std::fprintf(stderr, "usage: host_xerror_demo refused N | stale-wm (%s)\n", why);
        return 2;
    }
    HQUEUE queue = hwin_queue_create();
    Display* d = static_cast<Display*>(hwin_x11_display());
    const Window gone = GoneWindow(d);
    int refused = argc > 2 ? std::atoi(argv[2]) : 1;
    if (std::strcmp(argv[1], "stale-wm") == 0) {
        XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&gone), 1);
        XSync(d, False);
        HWIN frame = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS, "Probe", 0, 0, 0, 0, 0, 1, 1);
        hwin_set_pos(frame, 10, 10, 200, 80, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW);
        hwin_pump(0.3);
        hwin_destroy(frame);
        refused = 1;
    }
    for (int i = 0; i < refused; i++)
        XMapWindow(d, gone);
    XSync(d, False);
    hwin_pump(0.05);
    std::printf("alive\n");
    hwin_queue_destroy(queue);
    return 0;
}
