// Xlib helpers of the window system: the screen's size, atoms, the window manager, EWMH requests.
#include "win_x11.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace winsys {
namespace {

// Reads the window's one-window property (such as _NET_SUPPORTING_WM_CHECK), 0 when absent.
Window read_window_property(Window w, Atom prop) {
    // The four checks below must hold together before the value counts: the right type, 32-bit
    // items and exactly one of them. A property of another type or shape therefore reads as absent
    // and gives 0.
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Window out = 0;
    // Offset and length count 32-bit units, so 0 and 1 ask for one item. Xlib hands 32-bit items
    // back as C longs, which is why the cast is to a long-sized Window even where long has 64
    // bits.
    if (XGetWindowProperty(fl_display, w, prop, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        out = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return out;
}

// A window's one-number property (such as _NET_CURRENT_DESKTOP); nullopt when it has none.
std::optional<unsigned long> read_cardinal(Window w, Atom prop) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::optional<unsigned long> out;
    // The mask keeps the low 32 bits of the long that Xlib returns, so that a stored 0xFFFFFFFF
    // compares equal to the constant in x_set_all_desktops even if the upper half of the long was
    // filled by sign extension.
    if (XGetWindowProperty(fl_display, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        out = *reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFul;
    if (data) XFree(data);
    return out;
}

// A manager that died leaves its check property behind: the named window must exist too. One
// round trip: the error of a window that is gone comes back as the geometry's answer.
bool window_exists(Window w) {
    // Xlib's default handler ends the program on an error, so a silent one stands in for this
    // single request. XGetGeometry waits for its reply, so its error has arrived before the
    // previous handler is put back.
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root;
    int x, y;
    unsigned width, height, border, depth;
    Status ok = XGetGeometry(fl_display, w, &root, &x, &y, &width, &height, &border, &depth);
    XSetErrorHandler(old);
    return ok != 0;
}

// Sends a client message about the window `xid` to the root window, not to `xid` itself. The two
// substructure masks deliver it to the window manager, which listens there. Nothing tells the
// caller whether the manager obeyed.
void send_to_root(Window xid, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = xid;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    long* l = ev.xclient.data.l;
    l[0] = l0, l[1] = l1, l[2] = l2, l[3] = l3, l[4] = l4;
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    XFlush(fl_display);
}

// Merges the asked states into the window's own list and leaves its other atoms alone. With A and
// B present, asking B off and C on writes A, C.
void write_state_property(Window xid, const Atom* states, const bool* on, int count) {
    Atom prop = x_atom("_NET_WM_STATE");
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    // A window without the property gives success with format 0, so the list starts empty and each
    // state asked on is simply added.
    if (XGetWindowProperty(fl_display, xid, prop, 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) ==
            Success &&
        data && format == 32) {
        Atom* a = reinterpret_cast<Atom*>(data);
        atoms.assign(a, a + n);
    }
    if (data) XFree(data);
    // Already as asked: a write would only tell every client watching the window of a change.
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        // Looks in the list as edited so far, so a state named twice in one call is judged the
        // second time by what the first left.
        const bool present = std::find(atoms.begin(), atoms.end(), states[i]) != atoms.end();
        if (present == on[i]) continue;
        changed = true;
        std::erase(atoms, states[i]);
        if (on[i]) atoms.push_back(states[i]);
    }
    if (!changed) return;
    // Removing the last state writes an empty list; the property itself stays on the window.
    XChangeProperty(fl_display, xid, prop, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    XFlush(fl_display);
}

} // namespace

int screen_height() {
    // Xlib keeps the size with the connection, so this makes no round trip.
    return fl_display ? DisplayHeight(fl_display, fl_screen) : 0;
}
int screen_width() {
    return fl_display ? DisplayWidth(fl_display, fl_screen) : 0;
}

// Creates the atom where the server has none yet, so the answer can be compared or written at
// once. The display must be open. Xlib caches names, so repeated calls are cheap.
Atom x_atom(const char* name) {
    return XInternAtom(fl_display, name, False);
}

// Asks the server on each call, for the property and then for the window it names; callers with
// several changes to make can ask once and pass the answer on as `wm`.
bool wm_running() {
    if (!fl_display) return false;
    Window root = RootWindow(fl_display, fl_screen);
    Window check = read_window_property(root, x_atom("_NET_SUPPORTING_WM_CHECK"));
    return check != 0 && window_exists(check);
}

bool x_window_mapped(Window xid) {
    XWindowAttributes a;
    // A mapped window whose parent is unmapped (IsUnviewable) counts as mapped too.
    return xid && XGetWindowAttributes(fl_display, xid, &a) && a.map_state != IsUnmapped;
}

bool x_window_iconic(Window xid) {
    if (!xid) return false;
    const Atom wm_state = x_atom("WM_STATE");
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // WM_STATE is both the name and the type of this property. Its first long is the state and the
    // second the icon window, so one item is enough for the answer.
    bool iconic = XGetWindowProperty(fl_display, xid, wm_state, 0, 2, False, wm_state, &type, &format, &count,
                                     &after, &data) == Success &&
                  data && format == 32 && count >= 1 && *reinterpret_cast<long*>(data) == IconicState;
    if (data) XFree(data);
    return iconic;
}

void x_set_wm_state(Window xid, Atom state, bool on, bool wm) {
    x_set_wm_states(xid, &state, &on, 1, wm);
}

void x_set_wm_states(Window xid, const Atom* states, const bool* on, int count, bool wm) {
    if (!xid || count <= 0) return;
    // The property is what the manager reads at the next map; a window the manager keeps
    // (mapped, or iconic) must ask it instead, or the manager keeps its own idea of the state.
    write_state_property(xid, states, on, count);
    if (!wm || !(x_window_mapped(xid) || x_window_iconic(xid))) return;
    // One message for each state: 1 adds and 0 removes, then the atom, 0 for no second atom, and 1
    // to say that a normal application asks.
    for (int i = 0; i < count; ++i)
        send_to_root(xid, x_atom("_NET_WM_STATE"), on[i] ? 1 : 0, static_cast<long>(states[i]), 0, 1, 0);
}

void x_set_wm_state_now(Window xid, Atom state, bool on) {
    if (!xid) return;
    // The property is written before the message, and there is no test for a mapped window: a
    // manager still taking the window on finds the state by one way or the other.
    write_state_property(xid, &state, &on, 1);
    if (wm_running())
        send_to_root(xid, x_atom("_NET_WM_STATE"), on ? 1 : 0, static_cast<long>(state), 0, 1, 0);
}

void x_set_all_desktops(Window xid, bool all, bool wm) {
    if (!xid) return;
    constexpr unsigned long kAll = 0xFFFFFFFFul;
    const Atom prop = x_atom("_NET_WM_DESKTOP");
    // A mapped window's property belongs to the manager, so the change is requested and the
    // property is not written here.
    if (wm && x_window_mapped(xid)) {
        unsigned long desktop = kAll;
        if (!all) {
            const Window root = RootWindow(fl_display, fl_screen);
            // Leaving every desktop needs a desktop to go to: the current one, or the first (0)
            // when the root window does not name it.
            desktop = read_cardinal(root, x_atom("_NET_CURRENT_DESKTOP")).value_or(0);
        }
        send_to_root(xid, prop, static_cast<long>(desktop), 1, 0, 0, 0);
        return;
    }
    // Only the value for every desktop is taken away again; a property that holds a particular
    // desktop's number stays as it is.
    if (all) {
        long value = static_cast<long>(kAll);
        XChangeProperty(fl_display, xid, prop, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&value), 1);
    } else if (read_cardinal(xid, prop) == kAll) {
        XDeleteProperty(fl_display, xid, prop);
    }
    XFlush(fl_display);
}

void x_move_resize(Window xid, int x_root, int y_root, int direction, int button) {
    XUngrabPointer(fl_display, CurrentTime); // the manager cannot grab while FLTK holds it
    // `direction` is one of the kMoveResize values and `button` the pointer button that began the
    // drag; the last 1 marks a normal application as the source.
    send_to_root(xid, x_atom("_NET_WM_MOVERESIZE"), x_root, y_root, direction, button, 1);
}

void x_no_focus_on_map(Window xid, bool on) {
    if (!xid) return;
    const Atom prop = x_atom("_NET_WM_USER_TIME");
    if (on) {
        long never = 0;
        XChangeProperty(fl_display, xid, prop, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&never), 1);
    } else {
        XDeleteProperty(fl_display, xid, prop);
    }
    XFlush(fl_display);
}

// Without a manager the focus is set directly, and only on a mapped window, because the server
// answers a focus request for a window that is not viewable with an error.
void x_activate(Window xid) {
    if (!xid) return;
    if (wm_running()) {
        send_to_root(xid, x_atom("_NET_ACTIVE_WINDOW"), 1, CurrentTime, 0, 0, 0);
    } else if (x_window_mapped(xid)) {
        XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
        XFlush(fl_display);
    }
}

} // namespace winsys
