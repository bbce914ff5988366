// The monitors of the screen, from RandR: its monitor list, else the CRTCs that drive an output.
#include <FL/x.H>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <vector>

#include "host/hwin.h"
#include "win_coords.h"
#include "win_display.h"

namespace winsys {
namespace {

struct XRect {
    int x, y, w, h; // X's origin, top left
};

std::vector<XRect> randr_monitors(Display* d, Window root) {
    std::vector<XRect> out;
    int event_base, error_base, major = 0, minor = 0;
    if (!XRRQueryExtension(d, &event_base, &error_base) || !XRRQueryVersion(d, &major, &minor)) return out;
    if (major > 1 || (major == 1 && minor >= 5)) {
        int n = 0;
        if (XRRMonitorInfo* m = XRRGetMonitors(d, root, True, &n)) {
            for (int i = 0; i < n; ++i)
                out.push_back({m[i].x, m[i].y, m[i].width, m[i].height});
            XRRFreeMonitors(m);
        }
        return out;
    }
    if (major < 1 || (major == 1 && minor < 2)) return out;
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    if (!res) return out;
    for (int i = 0; i < res->ncrtc; ++i) {
        XRRCrtcInfo* c = XRRGetCrtcInfo(d, res, res->crtcs[i]);
        if (!c) continue;
        if (c->mode != None && c->noutput > 0)
            out.push_back({c->x, c->y, static_cast<int>(c->width), static_cast<int>(c->height)});
        XRRFreeCrtcInfo(c);
    }
    XRRFreeScreenResources(res);
    return out;
}

} // namespace
} // namespace winsys

using namespace winsys;

int hwin_query_monitors(HwRect* rects, int max) {
    if (!require_ui_thread("cannot list the monitors")) return 0;
    const int sw = screen_width(), sh = screen_height();
    std::vector<XRect> found = randr_monitors(fl_display, RootWindow(fl_display, fl_screen));
    std::erase_if(found, [](const XRect& m) { return m.w <= 0 || m.h <= 0; });
    if (found.empty()) found.push_back({0, 0, sw, sh});
    const int n = static_cast<int>(found.size());
    for (int i = 0; rects && i < std::min(n, max); ++i) {
        const XRect& m = found[static_cast<size_t>(i)];
        const int bottom = flip_y(sh, m.y, m.h);
        rects[i] = HwRect{m.x, bottom, m.x + m.w, bottom + m.h};
    }
    return n;
}
