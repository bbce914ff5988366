// Frame windows: their class, the parts made from their flags, and the calls of hwin_frame.h.
#include "win_frame.h"

#include <FL/Fl.H>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "win_coords.h"
#include "win_display.h"
#include "win_frame_controls.h"
#include "win_frame_layout.h"
#include "win_frame_state.h"
#include "win_frame_window.h"
#include "win_menu.h"
#include "win_table.h"
#include "win_tasklist.h"
#include "win_window.h"
#include "win_x11.h"

namespace winsys {
namespace {

// Builds frame windows and carries out the calls made on them. hwin_frame_create passes a
// FrameState to window_create, then sets the icon, makes the controls, adds the task list entry
// and shows the window last. The later calls find the record with table_find_own, and those that
// change frame state refuse a window that has no FrameState. Messages arrive in frame_proc, which
// passes close and command to the client and leaves what it does not handle to the default
// procedure.
Fl_Widget* make_frame_widget(WinRec& rec) {
    // FLTK gets at least one pixel each way. The flip from bottom-up to top-down y needs this same
    // height.
    int w = rec.cx > 0 ? rec.cx : 1, h = rec.cy > 0 ? rec.cy : 1;
    return new FrameWindow(rec.x, screen_flip_y(rec.y, h), w, h, frame_border(rec));
}

HwResult frame_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    switch (msg) {
    case HM_CLOSE:
    case HM_COMMAND:
        // The frame passes these on to its client, whose default for HM_CLOSE ends the loop.
        if (HWIN client = hwin_child_by_id(win, HW_ID_CLIENT)) return hwin_send(client, msg, p1, p2);
        break;
    // The command code travels in p1; the default procedure does not see this message.
    case HM_SYSCOMMAND: frame_syscommand(win, static_cast<uint32_t>(p1)); return 0;
    default: break;
    }
    return hwin_default_proc(win, msg, p1, p2);
}

// The part gets no place or size here; frame_layout gives it both.
HWIN create_part(HWIN frame, const WinClass& cls, uint16_t id, const char* text) {
    CreateArgs a;
    a.parent = frame;
    a.cls = &cls;
    a.text = text;
    a.style = HW_WS_VISIBLE;
    a.id = id;
    return window_create(std::move(a));
}

} // namespace

const WinClass& frame_class() {
    // Built at the first call and kept until the process ends, so the pointer stored in
    // CreateArgs::cls stays valid.
    static const WinClass c{"#frame", frame_proc, 0, 0, make_frame_widget, true};
    return c;
}

} // namespace winsys

using namespace winsys;

HWIN hwin_frame_create(HWIN parent, uint32_t frame_flags, const char* title, uint32_t style, int32_t x,
                       int32_t y, int32_t cx, int32_t cy, uint16_t id, uint16_t resource_id) {
    if (!require_ui_thread("cannot create a frame window")) return 0;
    if (parent != HWIN_DESKTOP && parent != 0) {
        report_failure("cannot create a frame window", "frames inside windows are not supported");
        return 0;
    }
    CreateArgs a;
    a.cls = &frame_class();
    a.text = title;
    a.style = style & ~HW_WS_VISIBLE; // shown once its controls are in place
    a.x = x, a.y = y, a.cx = cx, a.cy = cy;
    a.id = id;
    a.frame = std::make_unique<FrameState>();
    // frame_border looks for these flags when the widget is made; without a FrameState the border
    // would be 0.
    a.frame->flags = frame_flags;
    a.frame->resource_id = resource_id;
    HWIN frame = window_create(std::move(a));
    if (!frame) return 0;
    // Must come before the show below, as the icon is taken up when the X window is made.
    if (frame_flags & HW_FRAME_ICON)
        static_cast<FrameWindow*>(table_find_own(frame)->widget)->icon_resource(resource_id);
    hwin_frame_create_controls(frame, frame_flags, resource_id, nullptr);
    if (!(frame_flags & HW_FRAME_NOTASKLIST)) {
        HwTaskEntry e{};
        e.frame = frame;
        e.pid = static_cast<int32_t>(getpid());
        e.visible = 1;
        e.jumpable = 1;
        // A title too long for the entry is cut to fit, still with its ending zero.
        std::snprintf(e.title, sizeof e.title, "%s", title ? title : "");
        tasklist_add(&e, true);
    }
    if (style & HW_WS_VISIBLE) hwin_show(frame, 1);
    return frame;
}

int hwin_frame_create_controls(HWIN frame, uint32_t flags, uint16_t, const char* title) {
    WinRec* f = table_find_own(frame);
    if (!f || !f->frame) return 0;
    if (title) f->text = title;
    struct Part {
        uint32_t flag;
        uint16_t id;
        const WinClass& cls;
    };
    const Part parts[] = {{HW_FRAME_SYSMENU, HW_ID_SYSMENU, sysmenu_class()},
                          {HW_FRAME_TITLEBAR, HW_ID_TITLEBAR, titlebar_class()},
                          {HW_FRAME_MINBUTTON, HW_ID_MINBUTTON, minbutton_class()}};
    int ok = 1;
    for (const Part& p : parts) {
        // A part is made only if its flag is set and no live child has its id, so a repeated call
        // adds just what is lacking. One failure makes the result 0, but the remaining parts are
        // still tried.
        if ((flags & p.flag) && !hwin_child_by_id(frame, p.id) && !create_part(frame, p.cls, p.id, ""))
            ok = 0;
    }
    frame_title_changed(*table_find_own(frame));
    return ok;
}

void hwin_frame_update(HWIN frame) {
    frame_layout(frame);
}

int hwin_frame_set_placement(HWIN frame, uint32_t place) {
    WinRec* r = table_find_own(frame);
    if (!r || !r->frame) return 0;
    // Replaces the earlier placement instead of adding to it: 0 clears all three bits, and other
    // bits are dropped.
    r->frame->placement = place & (HW_PLACE_STICKY | HW_PLACE_ABOVE | HW_PLACE_BELOW);
    frame_apply_task(frame);
    return 1;
}

int hwin_frame_drag_move(HWIN frame) {
    WinRec* r = table_find_own(frame);
    auto* w = r && r->frame ? dynamic_cast<FrameWindow*>(r->widget) : nullptr;
    // arm_move takes its starting point from FLTK's current event, so this works only while a left
    // press is being handled.
    if (!w || !w->shown() || Fl::event() != FL_PUSH || Fl::event_button() != FL_LEFT_MOUSE) return 0;
    // Nothing moves yet: the drag starts once the pointer is more than kClickSlop away, so 4
    // pixels is still a click and 5 is a drag.
    w->drag().arm_move();
    return 1;
}
