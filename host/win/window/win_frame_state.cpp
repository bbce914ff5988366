// A frame's states: shown, hidden, minimized and restored, and its system commands.
#include "win_frame_state.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <utility>

#include "win_frame_mapped.h"
#include "win_frame_window.h"
#include "win_table.h"
#include "win_tasklist.h"
#include "win_window.h"
#include "win_x11.h"

namespace winsys {
namespace {

FrameWindow* window_of(HWIN frame, WinRec** rec = nullptr) {
    WinRec* r = table_find_own(frame);
    if (rec) *rec = r;
    return r && r->frame ? dynamic_cast<FrameWindow*>(r->widget) : nullptr;
}

// Takes the frame off the screen but keeps its X window, which a later show maps again with
// its place and properties (FLTK's own hide() destroys it, and with it what others know of it).
void unmap(FrameWindow& w) {
    if (!w.keeps_window_hidden()) {
        w.hide();
        return;
    }
    if (!w.shown()) return;
    w.Fl_Widget::hide(); // what FLTK does when the server reports the unmap, done now
    XWithdrawWindow(fl_display, fl_xid(&w), fl_screen);
    XFlush(fl_display);
}

// Under a manager, a frame whose program's task-bar entry shows is hidden in the iconic state:
// the manager keeps it in its client list and the task bar, from where the user can bring it
// back. Withdrawn, it would be gone from both. (A frame's own entry goes with it.)
bool hides_to_task_bar(const WinRec& r, FrameWindow& w) {
    HwTaskEntry e{};
    bool frame_own = true;
    return w.keeps_window_hidden() && w.shown() && r.frame->task &&
           tasklist_entry(r.frame->task, &e, &frame_own) && e.visible && !frame_own && wm_running();
}

void hide_to_task_bar(WinRec& r, FrameWindow& w) {
    frame_identity_release_owned(w);
    r.frame->hidden_iconic = true;
    w.iconize();
}

void reclaim_owned(HWIN frame) {
    if (FrameWindow* w = window_of(frame)) frame_identity_reclaim_owned(*w);
}

// Once the manager maps the frame again, its dialogs are its own again.
constexpr int kMapChecks = 100;
constexpr double kMapCheckSeconds = 0.05;
// How long a manager may take to bring a frame back from its icon before it is mapped instead.
constexpr double kDeiconifySeconds = 0.5;

void shown_quietly(HWIN frame) {
    if (FrameWindow* w = window_of(frame)) {
        x_no_focus_on_map(fl_xid(w), false);
        frame_identity_reclaim_owned(*w);
    }
}

// A manager that does not take the request maps an icon on the ICCCM's request, a map.
void map_if_still_iconic(void* data) {
    const HWIN frame = static_cast<HWIN>(reinterpret_cast<uintptr_t>(data));
    WinRec* r;
    FrameWindow* w = window_of(frame, &r);
    if (w && w->shown() && r->visible && !r->frame->minimized && x_window_iconic(fl_xid(w))) {
        XMapWindow(fl_display, fl_xid(w));
        XFlush(fl_display);
    }
}

// Shows a frame that keeps its X window, hidden or minimized, where it was in the stacking order
// and without the keyboard: the user may be working in another window, such as its notebook,
// when the free-space alarm brings it back.
void show_quietly(HWIN frame, FrameWindow& w) {
    const Window xid = fl_xid(&w);
    frame_task_state_changed(frame);
    frame_apply_task(frame); // the task-bar state the manager reads at the map
    if (wm_running() && x_window_iconic(xid)) {
        // Mapped, an icon is given the keyboard by some managers; asked to leave the hidden
        // state, the manager shows it as it is.
        x_set_wm_state(xid, x_atom("_NET_WM_STATE_HIDDEN"), false, true);
        Fl::add_timeout(kDeiconifySeconds, map_if_still_iconic,
                        reinterpret_cast<void*>(static_cast<uintptr_t>(frame)));
    } else {
        if (wm_running()) x_no_focus_on_map(xid, true);
        XMapWindow(fl_display, xid); // not raised, unlike FLTK's show()
        XFlush(fl_display);
    }
    frame_after_mapped(frame, 0.0, kMapCheckSeconds, kMapChecks, shown_quietly, nullptr);
}

} // namespace

void frame_pass_keyboard_to_owner(HWIN frame) {
    WinRec* r;
    FrameWindow* w = window_of(frame, &r);
    if (!w || !w->shown() || !r->owner) return;
    WinRec* owner = table_find_own(frame_of(r->owner));
    if (!owner || owner == r || !owner->frame || !owner->visible || owner->frame->minimized) return;
    Window focus = 0;
    int revert;
    XGetInputFocus(fl_display, &focus, &revert);
    if (focus == fl_xid(w)) hwin_set_focus(owner->handle);
}

void frame_show(HWIN frame, bool show) {
    WinRec* r;
    FrameWindow* w = window_of(frame, &r);
    if (!w) return;
    if (!show) frame_pass_keyboard_to_owner(frame);
    const bool on_screen = r->visible && !r->frame->minimized;
    r->visible = show;
    if (show) {
        r->frame->minimized = false;
        r->frame->hidden_iconic = false;
        if (w->shown() && !on_screen)
            show_quietly(frame, *w);
        else
            w->show(); // creates the X window and maps it, or raises a frame on the screen
    } else if (!r->frame->hidden_iconic && hides_to_task_bar(*r, *w)) {
        hide_to_task_bar(*r, *w);
    } else if (!r->frame->hidden_iconic) {
        unmap(*w);
    }
}

void frame_minimize(HWIN frame) {
    WinRec* r;
    FrameWindow* w = window_of(frame, &r);
    if (!w) return;
    r->frame->minimized = true;
    // Only a manager can iconify; without one the frame is unmapped and the host remembers.
    if (wm_running() && w->shown()) {
        frame_task_state_changed(frame);
        frame_apply_task(frame); // listed for the task bars while minimized, asked while mapped
        w->iconize();
    } else {
        unmap(*w);
    }
}

void frame_restore(HWIN frame) {
    WinRec* r;
    FrameWindow* w = window_of(frame, &r);
    if (!w) return;
    r->frame->minimized = false;
    r->visible = true;
    const bool reclaim = std::exchange(r->frame->hidden_iconic, false);
    w->show();
    if (reclaim) frame_after_mapped(frame, 0.0, kMapCheckSeconds, kMapChecks, reclaim_owned, nullptr);
}

void frame_hide(HWIN frame) {
    // With a manager the frame goes to the task bar, where the user can get it back.
    if (wm_running()) {
        frame_minimize(frame);
        return;
    }
    frame_show(frame, false);
}

void frame_syscommand(HWIN frame, uint32_t command) {
    FrameWindow* w = window_of(frame);
    if (!w) return;
    switch (command) {
    case HW_SC_RESTORE: frame_restore(frame); break;
    case HW_SC_MOVE: w->drag().begin_follow(*w, false); break;
    case HW_SC_SIZE: w->drag().begin_follow(*w, true); break;
    case HW_SC_MINIMIZE: frame_minimize(frame); break;
    case HW_SC_HIDE: frame_hide(frame); break;
    case HW_SC_CLOSE: hwin_post(frame, HM_CLOSE, 0, 0); break;
    default: break;
    }
}

} // namespace winsys
