// The floor below any toolkit: a bare Xlib window drawing two lines with Xft, from one reading
// of a meminfo file every interval, repainted only when a figure changed (or on an exposure),
// one thread; the work talmo does a cycle.
// Usage: xft_floor [interval-ms [file]]   (2500, /proc/meminfo)
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <time.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "floor_reading.h"

namespace {

constexpr int kWidth = 409, kHeight = 110;

int64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Answers whether the lines changed.
bool Measure(const char* file, char* line1, char* line2, size_t cb) {
    uint64_t used = 0, free = 0;
    floor_reading::ReadSwap(file, &used, &free);
    char new1[32], new2[32];
    floor_reading::Lines(used, free, new1, new2, sizeof new1);
    if (std::strcmp(new1, line1) == 0 && std::strcmp(new2, line2) == 0) return false;
    std::snprintf(line1, cb, "%s", new1);
    std::snprintf(line2, cb, "%s", new2);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const long ms =
        argc > 1 && std::strtol(argv[1], nullptr, 10) > 0 ? std::strtol(argv[1], nullptr, 10) : 2500;
    const char* file = argc > 2 ? argv[2] : "/proc/meminfo";
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xft_floor: cannot open the X display\n");
        return 1;
    }
    const int screen = DefaultScreen(d);
    Visual* visual = DefaultVisual(d, screen);
    Colormap cmap = DefaultColormap(d, screen);
    XSetWindowAttributes attrs{};
    attrs.event_mask = ExposureMask | StructureNotifyMask;
    Window w = XCreateWindow(d, RootWindow(d, screen), 0, 0, kWidth, kHeight, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWEventMask, &attrs);
    XStoreName(d, w, "xft floor");
    Atom wm_delete = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &wm_delete, 1);
    // The font before the map, so that the first exposure can be drawn at once.
    XftFont* font = XftFontOpenName(d, screen, "DejaVu Sans-10");
    XftDraw* draw = XftDrawCreate(d, w, visual, cmap);
    XftColor black{}, white{};
    XftColorAllocName(d, visual, cmap, "black", &black);
    XftColorAllocName(d, visual, cmap, "white", &white);
    XMapWindow(d, w);

    char line1[32] = "", line2[32] = "";
    Measure(file, line1, line2, sizeof line1);
    int64_t next = NowMs() + ms;
    bool dirty = false;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == Expose && e.xexpose.count == 0) dirty = true;
            if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == wm_delete) return 0;
        }
        if (dirty && font) {
            XftDrawRect(draw, &white, 0, 0, kWidth, kHeight);
            XftDrawStringUtf8(draw, &black, font, 0, font->ascent, reinterpret_cast<const FcChar8*>(line1),
                              static_cast<int>(std::strlen(line1)));
            XftDrawStringUtf8(draw, &black, font, 0, font->ascent + font->height,
                              reinterpret_cast<const FcChar8*>(line2), static_cast<int>(std::strlen(line2)));
            XFlush(d);
            dirty = false;
        }
        const int64_t left = next - NowMs();
        if (left <= 0) {
            if (Measure(file, line1, line2, sizeof line1)) dirty = true;
            next += ms;
            continue;
        }
        poll(&p, 1, static_cast<int>(left));
    }
}
