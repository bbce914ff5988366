// A test's own connection to the X server: finding windows, their geometry, bells, close requests.
#include "x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace testsupport {

// Windows of the program under test come and go while the test looks at them: an error about
// a window that is gone must not end the test.
static int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Xlib keeps one error handler for the whole process, so this replaces it for every connection,
// not just this one. Its default handler would end the process at the first error about a window
// that is gone.
XDisplay::XDisplay() {
    XSetErrorHandler(IgnoreXError);
    dpy_ = XOpenDisplay(nullptr);
}

XDisplay::XDisplay(const std::string& name) {
    XSetErrorHandler(IgnoreXError);
    dpy_ = XOpenDisplay(name.c_str());
}

XDisplay::~XDisplay() {
    if (dpy_) XCloseDisplay(dpy_);
}

int XDisplay::ScreenWidth() const {
    return DisplayWidth(dpy_, DefaultScreen(dpy_));
}
int XDisplay::ScreenHeight() const {
    return DisplayHeight(dpy_, DefaultScreen(dpy_));
}

// Xlib hands over 32-bit property items as an array of long, hence the cast. A window that is
// gone, or has no such property of type CARDINAL, gives nullopt.
static std::optional<long> PidOf(Display* dpy, Window w) {
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
            Success &&
        data && n == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// XQueryTree lists children from the bottom of the stack to the top, so the result starts with the
// lowest window. The XSync first lets the server finish what this connection asked earlier.
std::vector<Window> XDisplay::WindowsOfPid(long pid) {
    std::vector<Window> out;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    XSync(dpy_, False);
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n)) return out;
    for (unsigned i = 0; i < n; i++) {
        // With a window manager the client window may sit one level down, in its decoration.
        std::vector<Window> candidates{children[i]};
        Window r2, p2, *kids = nullptr;
        unsigned nk = 0;
        // A child that vanished since the first query just fails here. It stays a candidate, and
        // PidOf then finds no process for it.
        if (XQueryTree(dpy_, children[i], &r2, &p2, &kids, &nk)) {
            for (unsigned k = 0; k < nk; k++)
                candidates.push_back(kids[k]);
            if (kids) XFree(kids);
        }
        for (Window w : candidates)
            if (PidOf(dpy_, w) == pid) out.push_back(w);
    }
    if (children) XFree(children);
    return out;
}

// With several matches the lowest in the stack wins, as WindowsOfPid lists them in that order. A
// window that disappears between the two calls has no geometry and is skipped.
std::optional<Window> XDisplay::FindWindow(long pid, const std::string& name) {
    for (Window w : WindowsOfPid(pid)) {
        auto g = Geometry(w);
        if (g && g->mapped && (name.empty() || Name(w) == name)) return w;
    }
    return std::nullopt;
}

std::optional<XGeometry> XDisplay::Geometry(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a)) return std::nullopt;
    int rx = 0, ry = 0;
    Window child;
    // The attributes give a position relative to the parent, which under a window manager can be
    // its frame. Translating the window's own corner (0, 0) gives root coordinates in either case.
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &rx, &ry, &child);
    return XGeometry{rx, ry, a.width, a.height, a.map_state == IsViewable};
}

std::string XDisplay::Utf8Text(Window w, const char* property) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string text;
    // The length counts units of four bytes, so 256 reads at most 1024 bytes of text. A property
    // of another type than UTF8_STRING yields no items and leaves the text empty.
    if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, property, False), 0, 256, False,
                           XInternAtom(dpy_, "UTF8_STRING", False), &type, &format, &n, &after,
                           &data) == Success &&
        data)
        text.assign(reinterpret_cast<char*>(data), n);
    if (data) XFree(data);
    return text;
}

std::string XDisplay::Name(Window w) {
    std::string name = Utf8Text(w, "_NET_WM_NAME");
    if (name.empty()) {
        char* wmName = nullptr;
        if (XFetchName(dpy_, w, &wmName) && wmName) {
            name = wmName;
            XFree(wmName);
        }
    }
    return name;
}

std::vector<std::string> XDisplay::AtomNames(Window w, const char* property) {
    std::vector<std::string> out;
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    // Reads at most 64 atoms, each arriving as an Atom-sized item whatever the server's 32-bit
    // form.
    if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, property, False), 0, 64, False, XA_ATOM, &type, &format,
                           &n, &after, &data) == Success &&
        data) {
        Atom* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < n; i++) {
            char* s = XGetAtomName(dpy_, atoms[i]);
            if (s) {
                out.emplace_back(s);
                XFree(s);
            }
        }
    }
    if (data) XFree(data);
    return out;
}

std::vector<std::string> XDisplay::NetWmState(Window w) {
    return AtomNames(w, "_NET_WM_STATE");
}

std::vector<Window> XDisplay::ClientList() {
    std::vector<Window> out;
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, DefaultRootWindow(dpy_), XInternAtom(dpy_, "_NET_CLIENT_LIST", False), 0,
                           1024, False, XA_WINDOW, &type, &format, &n, &after, &data) == Success &&
        data && format == 32) {
        const Window* w = reinterpret_cast<const Window*>(data);
        out.assign(w, w + n);
    }
    if (data) XFree(data);
    return out;
}

bool XDisplay::Viewable(Window w) {
    XWindowAttributes a{};
    return w && XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable;
}

std::optional<int> XDisplay::MapState(Window w) {
    XWindowAttributes a{};
    XSync(dpy_, False);
    if (!w || !XGetWindowAttributes(dpy_, w, &a)) return std::nullopt;
    return a.map_state;
}

namespace {

// The rectangle of a window's image as 0xRRGGBB pixels; empty when the server has none to give.
XPixels ImageOf(Display* dpy, Window w, int x, int y, int width, int height) {
    XPixels out;
    if (width <= 0 || height <= 0) return out;
    // The server refuses a rectangle that reaches past the screen. As IgnoreXError swallows that
    // error, the refusal arrives here as a null image.
    XImage* image = XGetImage(dpy, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return out;
    // Each channel to eight bits from wherever the visual keeps it.
    auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
        // A visual without colour masks gives 0 here; the loop below would find no set bit to stop
        // at.
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            shift++;
        // The largest value the channel can hold, used to stretch it to 0..255. With mask 0xF800
        // the shift is 11 and max is 31, so a channel value of 16 becomes 16 * 255 / 31 = 131. An
        // eight-bit channel stays as it is.
        const unsigned long max = mask >> shift;
        return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / max);
    };
    out.width = width, out.height = height;
    out.rgb.reserve(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; row++) {
        for (int col = 0; col < width; col++) {
            const unsigned long p = XGetPixel(image, col, row);
            out.rgb.push_back(channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
                              channel(p, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return out;
}

} // namespace

XPixels XDisplay::Pixels(Window w) {
    XWindowAttributes a{};
    if (!w || !XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) return {};
    return ImageOf(dpy_, w, 0, 0, a.width, a.height);
}

XPixels XDisplay::VisiblePixels(Window w) {
    XWindowAttributes a{};
    if (!w || !XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) return {};
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy_, w, DefaultRootWindow(dpy_), 0, 0, &rx, &ry, &child);
    // Clips to the screen in window coordinates. On a screen 1024 wide, a window 300 wide at x =
    // -20 gives left 20 and right 300, thus 280 columns; at x = 900 it gives 0 and 124. At x =
    // 1100 right is -76, and ImageOf returns an empty picture for the negative width.
    const int left = std::max(0, -rx), top = std::max(0, -ry);
    const int right = std::min(a.width, ScreenWidth() - rx), bottom = std::min(a.height, ScreenHeight() - ry);
    return ImageOf(dpy_, w, left, top, right - left, bottom - top);
}

std::optional<long> XDisplay::WmState(Window w) {
    Atom prop = XInternAtom(dpy_, "WM_STATE", False), type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    std::optional<long> state;
    // WM_STATE serves as both the property's name and its type, so prop is passed twice. Two items
    // are asked for, but only the first, the state, is used.
    if (XGetWindowProperty(dpy_, w, prop, 0, 2, False, prop, &type, &format, &n, &after, &data) == Success &&
        data && format == 32 && n >= 1)
        state = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return state;
}

static bool RowHas(const XPixels& p, int y, uint32_t rgb) {
    for (int x = 0; x < p.width; x++)
        if (p.at(x, y) == rgb) return true;
    return false;
}

// One pixel of the exact face colour is enough for a row to count, so text or buttons drawn over
// the bar do not lower the number. The rows need not adjoin: the same colour elsewhere in the
// picture counts too.
int TitleBarRows(const XPixels& p) {
    int rows = 0;
    for (int y = 0; y < p.height; y++)
        rows += RowHas(p, y, kTitleBarFace) ? 1 : 0;
    return rows;
}

int TitleBarTop(const XPixels& p) {
    for (int y = 0; y < p.height; y++)
        if (RowHas(p, y, kTitleBarFace)) return y;
    return -1;
}

void XDisplay::SendDeleteRequest(Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The flush sends it off without waiting for the program to react.
    XSendEvent(dpy_, w, False, NoEventMask, &ev);
    XFlush(dpy_);
}

void XDisplay::WatchBells() {
    int op, err, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(dpy_, &op, &xkb_event_, &err, &major, &minor)) return;
    XkbSelectEvents(dpy_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // Once this returns the server has handled the selection, so a bell rung afterwards is not
    // missed.
    XSync(dpy_, False);
    BellNames(); // drop anything rung before
}

// The XSync brings in every event the server sent so far and keeps them queued. The loop then
// empties the whole queue and drops what is no bell, so other events awaited on this connection
// are lost. Until WatchBells succeeds no bell events are selected.
std::vector<XDisplay::Bell> XDisplay::Bells() {
    std::vector<Bell> bells;
    XSync(dpy_, False);
    while (XPending(dpy_)) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
        if (ev.type != xkb_event_) continue;
        auto* xkb = reinterpret_cast<XkbEvent*>(&ev);
        // All Xkb events share one event code; the kind is told apart by xkb_type.
        if (xkb->any.xkb_type != XkbBellNotify) continue;
        char* s = xkb->bell.name ? XGetAtomName(dpy_, xkb->bell.name) : nullptr;
        bells.push_back({s ? s : "", xkb->bell.time});
        if (s) XFree(s);
    }
    return bells;
}

std::vector<std::string> XDisplay::BellNames() {
    std::vector<std::string> names;
    for (Bell& b : Bells())
        names.push_back(std::move(b.name));
    return names;
}

std::string XDisplay::Clipboard() {
    // The answer needs a window to be addressed to. This one is never mapped, so nothing shows on
    // the screen.
    const Window w = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(dpy_, "CLIPBOARD", False),
               utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    const Atom into = XInternAtom(dpy_, "TALMO_TEST_PASTE", False);
    XConvertSelection(dpy_, clipboard, utf8, into, w, CurrentTime);
    XFlush(dpy_);
    XEvent ev{};
    bool answered = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The check does not block, which lets the deadline work, and it takes only this window's
    // SelectionNotify, leaving queued bells for Bells().
    while (!(answered = XCheckTypedWindowEvent(dpy_, w, SelectionNotify, &ev) == True) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string text;
    // A property of None means that nobody owns the clipboard or that the owner could not give
    // UTF-8.
    if (answered && ev.xselection.property != None) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        // Reads up to 1 << 18 units of four bytes, which is 1 MiB, and deletes the property once
        // it is read to its end.
        if (XGetWindowProperty(dpy_, w, into, 0, 1 << 18, True, AnyPropertyType, &type, &format, &n, &after,
                               &data) == Success &&
            data)
            text.assign(reinterpret_cast<char*>(data), n);
        if (data) XFree(data);
    }
    XDestroyWindow(dpy_, w);
    return text;
}

} // namespace testsupport
