// What a frame tells the desktop about itself: the program's class, its window type, its owner.
#include "win_frame_identity.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include "host_report.h"
#include "win_frame_window.h"
#include "win_table.h"
#include "win_x11.h"

namespace winsys {
namespace {

bool hidden_iconic(Fl_Window& w) {
    WinRec* r = table_find_own(widget_handle(&w));
    return r && r->frame && r->frame->hidden_iconic;
}

// The shown frames whose dialogs' owner is `owner`.
template <class Fn> void for_each_owned(Fl_Window& owner, Fn&& fn) {
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        auto* f = dynamic_cast<FrameWindow*>(w);
        if (f && f != &owner && f->owner_window() == &owner) fn(*f);
    }
}

} // namespace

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
    if (!w.shown() || !owner || owner == &w || !owner->shown() || hidden_iconic(*owner)) return;
    XSetTransientForHint(fl_display, fl_xid(&w), fl_xid(owner));
}

void frame_identity_modal(Fl_Window& w, bool modal) {
    if (!w.shown()) return;
    x_set_wm_state_now(fl_xid(&w), x_atom("_NET_WM_STATE_MODAL"), modal);
}

void frame_identity_release_owned(Fl_Window& owner) {
    for_each_owned(owner,
                   [](FrameWindow& f) { XDeleteProperty(fl_display, fl_xid(&f), XA_WM_TRANSIENT_FOR); });
    XFlush(fl_display);
}

void frame_identity_reclaim_owned(Fl_Window& owner) {
    for_each_owned(owner, [&](FrameWindow& f) { frame_identity_owner(f, &owner); });
    XFlush(fl_display);
}

} // namespace winsys
