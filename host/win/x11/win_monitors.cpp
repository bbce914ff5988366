// The monitors of the screen, from RandR: its monitor list, else the CRTCs that drive an output.
#include "win_monitors.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <vector>

#include "host/hwin.h"
#include "win_coords.h"
#include "win_display.h"

namespace winsys {
namespace {

using XRect = ScreenArea;

// Rectangles in X's root coordinates. The list comes back empty when RandR is missing, older than
// 1.2 or gives no resources, and both callers put the whole screen in its place.
std::vector<XRect> randr_monitors(Display* d, Window root) {
    std::vector<XRect> out;
    int event_base, error_base, major = 0, minor = 0;
    if (!XRRQueryExtension(d, &event_base, &error_base) || !XRRQueryVersion(d, &major, &minor)) return out;
    // The monitor list exists from RandR 1.5 on; True asks for active monitors alone. Once this
    // branch is taken its answer stands: an empty list does not fall through to the CRTCs.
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
    // The Current variant returns what the server already knows, without making it probe the
    // outputs again, which can be slow.
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    if (!res) return out;
    for (int i = 0; i < res->ncrtc; ++i) {
        XRRCrtcInfo* c = XRRGetCrtcInfo(d, res, res->crtcs[i]);
        if (!c) continue;
        // A CRTC without a mode or an output shows nothing, so it must not count as a monitor.
        if (c->mode != None && c->noutput > 0)
            out.push_back({c->x, c->y, static_cast<int>(c->width), static_cast<int>(c->height)});
        XRRFreeCrtcInfo(c);
    }
    XRRFreeScreenResources(res);
    return out;
}

// The current desktop's work area, where a manager publishes one.
bool net_work_area(Display* d, Window root, XRect* out) {
    auto cardinals = [&](const char* name, long count, std::vector<long>* values) {
        Atom type;
        int format;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        values->clear();
        // Xlib hands format 32 data over as an array of long, even where long has 64 bits, so the
        // cast below is to long and not to a 32-bit type.
        if (XGetWindowProperty(d, root, x_atom(name), 0, count, False, XA_CARDINAL, &type, &format, &n,
                               &after, &data) == Success &&
            data && type == XA_CARDINAL && format == 32) {
            const long* l = reinterpret_cast<const long*>(data);
            values->assign(l, l + n);
        }
        if (data) XFree(data);
    };
    std::vector<long> desktop, areas;
    cardinals("_NET_CURRENT_DESKTOP", 1, &desktop);
    constexpr long kDesktops = 64; // more are read as the first
    // A missing, negative or too large desktop number selects the first desktop: 63 is kept, 64
    // becomes 0.
    const long index = desktop.empty() || desktop[0] < 0 || desktop[0] >= kDesktops ? 0 : desktop[0];
    // Four numbers per desktop (x, y, width, height): desktop 2 starts at element 8 and needs at
    // least 12 elements, which the size check makes sure of before the pointer is taken.
    cardinals("_NET_WORKAREA", 4 * kDesktops, &areas);
    if (areas.size() < static_cast<size_t>(4 * index + 4)) return false;
    const long* a = &areas[static_cast<size_t>(4 * index)];
    if (a[2] <= 0 || a[3] <= 0) return false;
    *out = {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
    return true;
}

// Squared distance from the point to the nearest pixel of the box, 0 inside it. The far edge is
// exclusive: with m.x 0 and m.w 1920, x 1919 gives 0 and x 1920 gives 1. The products are taken in
// long long so that large offsets do not overflow.
long long distance_squared(const XRect& m, int x, int y) {
    const long long dx = x < m.x ? m.x - x : x >= m.x + m.w ? x - (m.x + m.w - 1) : 0;
    const long long dy = y < m.y ? m.y - y : y >= m.y + m.h ? y - (m.y + m.h - 1) : 0;
    return dx * dx + dy * dy;
}

} // namespace

ScreenArea x_work_area(int x, int y) {
    const int sw = screen_width(), sh = screen_height();
    if (!fl_display) return {0, 0, sw, sh};
    const Window root = RootWindow(fl_display, fl_screen);
    std::vector<XRect> found = randr_monitors(fl_display, root);
    std::erase_if(found, [](const XRect& m) { return m.w <= 0 || m.h <= 0; });
    XRect m{0, 0, sw, sh};
    // The first monitor replaces the whole screen unconditionally, as the screen's own distance
    // would usually be 0 and win. After that a monitor must be strictly nearer, so the earlier one
    // keeps a tie.
    for (size_t i = 0; i < found.size(); ++i)
        if (i == 0 || distance_squared(found[i], x, y) < distance_squared(m, x, y)) m = found[i];
    XRect work;
    if (net_work_area(fl_display, root, &work)) {
        // The panels of the desktop as a whole, on this monitor.
        const int left = std::max(m.x, work.x), top = std::max(m.y, work.y);
        // The work area spans all monitors, so it is cut to this one: a monitor at 1920,0 of
        // 1920x1080 and a work area 0,0 of 3840x1050 leave 1920,0 of 1920x1050. Without an overlap
        // the monitor stays whole.
        const int right = std::min(m.x + m.w, work.x + work.w), bottom = std::min(m.y + m.h, work.y + work.h);
        if (right > left && bottom > top) m = {left, top, right - left, bottom - top};
    }
    return {m.x, m.y, m.w, m.h};
}

} // namespace winsys

using namespace winsys;

// Returns how many monitors there are, which may exceed `max`; at most `max` are written, and a
// null `rects` only counts. 0 means that the UI thread check failed, since an empty list is filled
// with the whole screen.
int hwin_query_monitors(HwRect* rects, int max) {
    if (!require_ui_thread("cannot list the monitors")) return 0;
    const int sw = screen_width(), sh = screen_height();
    std::vector<XRect> found = randr_monitors(fl_display, RootWindow(fl_display, fl_screen));
    std::erase_if(found, [](const XRect& m) { return m.w <= 0 || m.h <= 0; });
    if (found.empty()) found.push_back({0, 0, sw, sh});
    const int n = static_cast<int>(found.size());
    for (int i = 0; rects && i < std::min(n, max); ++i) {
        const XRect& m = found[static_cast<size_t>(i)];
        // On a screen 1440 high, a monitor at y 0 of height 1080 gets bottom 360 and top 1440 in
        // the host's upward count.
        const int bottom = flip_y(sh, m.y, m.h);
        rects[i] = HwRect{m.x, bottom, m.x + m.w, bottom + m.h};
    }
    return n;
}
