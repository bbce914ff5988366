// What a window tells the desktop about itself: its class, process, machine, type and owner.
#include "x_identity.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace testsupport {

// Reads what a window says about itself over a connection the caller owns, and copies it out
// before freeing Xlib's memory. The functions share no state and can be called in any order. They
// install no error handler: one that tolerates vanished windows, such as XDisplay's, must already
// be in place.
std::pair<std::string, std::string> WmClass(Display* dpy, Window w) {
    XClassHint hint{};
    std::pair<std::string, std::string> out;
    if (XGetClassHint(dpy, w, &hint)) {
        out = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    return out;
}

std::string ClientMachine(Display* dpy, Window w) {
    XTextProperty text{};
    std::string out;
    // The length comes from nitems, not from a terminating zero.
    if (XGetWMClientMachine(dpy, w, &text) && text.value) {
        out.assign(reinterpret_cast<char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return out;
}

std::optional<long> Cardinal(Display* dpy, Window w, const char* property) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::optional<long> out;
    // Asks for one item only, so a longer list yields its first value. A property of another type
    // gives n = 0 and thus nullopt.
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, property, False), 0, 1, False, XA_CARDINAL, &type,
                           &format, &n, &after, &data) == Success &&
        data && format == 32 && n == 1)
        out = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return out;
}

Window TransientFor(Display* dpy, Window w) {
    Window owner = 0;
    return XGetTransientForHint(dpy, w, &owner) ? owner : 0;
}

} // namespace testsupport
