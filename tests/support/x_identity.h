// What a window tells the desktop about itself: its class, process, machine, type and owner.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// WM_CLASS: the instance and the class name; empty when the window has none.
std::pair<std::string, std::string> WmClass(Display* dpy, Window w);
// WM_CLIENT_MACHINE as text.
std::string ClientMachine(Display* dpy, Window w);
// A one-value CARDINAL property such as _NET_WM_PID.
std::optional<long> Cardinal(Display* dpy, Window w, const char* property);
// WM_TRANSIENT_FOR, 0 when not set.
Window TransientFor(Display* dpy, Window w);

} // namespace testsupport
