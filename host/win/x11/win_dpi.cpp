// The display's resolution: the desktop's Xft.dpi from the X resource database, else the
// server's, followed while the program runs through the root window's property notices.
#include "win_dpi.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <atomic>
#include <string>

#include "host_report.h"
#include "win_display.h"
#include "win_x11.h"
#include "win_xresources.h"

namespace winsys {
namespace {

// A database larger than this is read this far: Xft.dpi stands among the first lines of any
// real one, and the read must not take whatever a client put there.
constexpr long kDatabaseLongs = 256 * 1024;

std::atomic<double> g_dpi{0}; // 0: not read yet
bool g_from_root = false;     // read the root's property, not the connection's copy
void (*g_changed)() = nullptr;
std::string g_reported; // the damaged value last reported, so that it is said once

// A server's own figure comes from the physical size its outputs report, which some have no
// idea of (a compositor's headless output reports a millimetre a pixel, 25.4 dpi): outside these
// it is taken for 96, the figure servers use when they know no size.
constexpr double kServerDpiLowest = 48, kServerDpiHighest = 480, kServerDpiUnknown = 96;
bool g_reported_server = false;

double server_dpi() {
    float h = 0, v = 0;
    Fl::screen_dpi(h, v);
    if (v >= kServerDpiLowest && v <= kServerDpiHighest) return v;
    if (!g_reported_server)
        hsys_detail::report("the X server reports %.0f dpi, which no screen has; %g dpi is used (set Xft.dpi "
                            "for another)",
                            v, kServerDpiUnknown);
    g_reported_server = true;
    return kServerDpiUnknown;
}

std::string root_database() {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), x_atom("RESOURCE_MANAGER"), 0,
                           kDatabaseLongs, False, XA_STRING, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_STRING && format == 8)
        out.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return out;
}

double resolution_now() {
    std::string database;
    if (g_from_root) {
        database = root_database();
    } else if (const char* s = XResourceManagerString(fl_display)) {
        database = s; // read with the connection: no round trip
    }
    const XftDpi xft = xft_dpi_parse(database);
    if (xft.valid) return xft.dpi;
    const double server = server_dpi();
    if (xft.found && xft.text != g_reported) {
        hsys_detail::report("the X resource Xft.dpi is \"%s\", not a resolution of %g to %g dpi; the X "
                            "server's %g dpi is used",
                            xft.text.c_str(), kXftDpiLowest, kXftDpiHighest, server);
        g_reported = xft.text;
    }
    return server;
}

int on_property(void* event, void*) {
    const XEvent* e = static_cast<const XEvent*>(event);
    if (e->type != PropertyNotify || e->xproperty.window != RootWindow(fl_display, fl_screen) ||
        e->xproperty.atom != x_atom("RESOURCE_MANAGER"))
        return 0;
    if (display_dpi_read() && g_changed) g_changed();
    return 0; // FLTK and others may want it too
}

} // namespace

double display_dpi() {
    if (double d = g_dpi.load(std::memory_order_acquire); d > 0) return d;
    if (!on_ui_thread()) return 96;
    display_dpi_read();
    return g_dpi.load(std::memory_order_acquire);
}

bool display_dpi_read() {
    if (!on_ui_thread()) return false;
    const double now = resolution_now();
    return g_dpi.exchange(now, std::memory_order_acq_rel) != now;
}

void display_dpi_watch(void (*changed)()) {
    if (!on_ui_thread() || g_changed) return;
    g_changed = changed;
    const Window root = RootWindow(fl_display, fl_screen);
    // Added to what this client already asks of the root, which the mask would otherwise replace.
    XWindowAttributes a;
    const long mask = XGetWindowAttributes(fl_display, root, &a) ? a.your_event_mask : 0;
    XSelectInput(fl_display, root, mask | PropertyChangeMask);
    Fl::add_system_handler(on_property, nullptr);
    g_from_root = true; // the connection's copy is what the database was when it opened
}

} // namespace winsys
