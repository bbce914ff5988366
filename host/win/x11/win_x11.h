// Xlib helpers of the window system: the screen's size, atoms, the window manager, EWMH requests.
#pragma once

#include <X11/Xlib.h>

namespace winsys {

// The screen's size in pixels; 0 before the display is open.
int screen_width();
int screen_height();

Atom x_atom(const char* name);
// A window manager that follows EWMH runs: _NET_SUPPORTING_WM_CHECK names a live window.
bool wm_running();
bool x_window_mapped(Window xid);
// The manager keeps the window unmapped as an icon (WM_STATE IconicState).
bool x_window_iconic(Window xid);
// Adds or removes a _NET_WM_STATE atom: through the manager on a mapped window where one runs
// (wm, as wm_running() answered), else by writing the property.
void x_set_wm_state(Window xid, Atom state, bool on, bool wm);
// The same for several states at once: one look at the property, at most one write of it.
void x_set_wm_states(Window xid, const Atom* states, const bool* on, int count, bool wm);
// The same for one state, told both ways: the property, and the manager where one runs even
// while it is still taking the window on (it reads the property before it hears the request, or
// hears the request once the window is its own).
void x_set_wm_state_now(Window xid, Atom state, bool on);
// On every desktop (_NET_WM_DESKTOP 0xFFFFFFFF) or back on the current one: through the
// manager on a mapped window where one runs, else as the property a manager reads when it
// takes the window on (removed again, when it said every desktop, for `all` false).
void x_set_all_desktops(Window xid, bool all, bool wm);
// Hands a pointer or keyboard move/resize to the window manager (_NET_WM_MOVERESIZE).
void x_move_resize(Window xid, int x_root, int y_root, int direction, int button);
// Asks the manager to activate the window, or sets the input focus where none runs.
void x_activate(Window xid);
// Tells a manager not to give the window the keyboard when it maps it next (_NET_WM_USER_TIME
// 0), or takes that back once it is mapped.
void x_no_focus_on_map(Window xid, bool on);

enum : int {
    kMoveResizeTopLeft = 0,
    kMoveResizeTop = 1,
    kMoveResizeTopRight = 2,
    kMoveResizeRight = 3,
    kMoveResizeBottomRight = 4,
    kMoveResizeBottom = 5,
    kMoveResizeBottomLeft = 6,
    kMoveResizeLeft = 7,
    kMoveResizeMove = 8,
    kMoveResizeSizeKeyboard = 9,
    kMoveResizeMoveKeyboard = 10,
};

} // namespace winsys
