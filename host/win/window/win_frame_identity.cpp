// What a frame tells the desktop about itself: the program's class, its window type, its owner.
#include "win_frame_identity.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "host_report.h"
#include "win_x11.h"

namespace winsys {

void frame_identity_prepare(Fl_Window& w) {
    // Every other window of the process too (pull-downs, FLTK's own), set once.
    Fl_Window::default_xclass(hsys_detail::program_name());
    w.xclass(hsys_detail::program_name()); // FLTK capitalizes the class part
}

void frame_identity_created(Fl_Window& w, FrameKind kind, Fl_Window* owner) {
    if (!w.shown()) return;
    Atom type =
        x_atom(kind == FrameKind::dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    XChangeProperty(fl_display, fl_xid(&w), x_atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    frame_identity_owner(w, owner);
}

void frame_identity_owner(Fl_Window& w, Fl_Window* owner) {
    if (!w.shown() || !owner || owner == &w || !owner->shown()) return;
    XSetTransientForHint(fl_display, fl_xid(&w), fl_xid(owner));
}

} // namespace winsys
