// The standard font dialog: a modal frame over its owner, answering with a face and a size.
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdio>

#include "dlg_font_pane.h"
#include "dlg_window.h"
#include "host/hdlg.h"
#include "win_class.h"
#include "win_coords.h"
#include "win_display.h"
#include "win_font.h"
#include "win_frame.h"
#include "win_frame_layout.h"
#include "win_frame_window.h"
#include "win_menu.h"
#include "win_monitors.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_window.h"
#include "win_x11.h"

namespace winsys {
namespace {

// The middle of the owner's frame where it has one, else of the screen (the host's coordinates).
void middle(HWIN owner_frame, int32_t* mx, int32_t* my) {
    *mx = screen_width() / 2, *my = screen_height() / 2;
    HwPos pos{};
    if (owner_frame && hwin_is_visible(owner_frame) && hwin_query_pos(owner_frame, &pos))
        *mx = pos.x + pos.cx / 2, *my = pos.y + pos.cy / 2;
}

// Centred on that middle, inside the work area of its monitor (X's coordinates) in any case.
void centre(int cx, int cy, int32_t mx, int32_t my, const ScreenArea& a, int32_t* x, int32_t* y) {
    const int sh = screen_height();
    *x = std::clamp(mx - cx / 2, a.x, std::max(a.x, a.x + a.w - cx));
    const int top = std::clamp(sh - my - cy / 2, a.y, std::max(a.y, a.y + a.h - cy));
    *y = sh - (top + cy);
}

// The dialog's frame: it tells the desktop, before it is first mapped, that it is a dialog
// transient for its owner's frame, as the dialog manager's frames do.
class FontDialogFrame : public FrameWindow {
  public:
    using FrameWindow::FrameWindow;
    FrameKind kind() const override { return FrameKind::dialog; }
    Fl_Window* owner_window() const override {
        WinRec* r = table_find_own(widget_handle(this));
        WinRec* owner = r ? table_find_own(frame_of(r->owner)) : nullptr;
        return owner ? frame_window(*owner) : nullptr;
    }
};

Fl_Widget* make_frame(WinRec& rec) {
    const int w = std::max(1, rec.cx), h = std::max(1, rec.cy);
    return new FontDialogFrame(rec.x, screen_flip_y(rec.y, h), w, h, frame_border(rec));
}

// A frame like any other but for what it tells the desktop.
const WinClass& font_frame_class() {
    static const WinClass c{"#fontframe", frame_class().proc, 0, 0, make_frame, true};
    return c;
}

HWIN create_dialog(const HwFontDialog& fd, HWIN owner, FontDialogRun* run) {
    const HWIN owner_frame = owner && owner != HWIN_DESKTOP ? frame_of(owner) : 0;
    int32_t mx, my;
    middle(owner_frame, &mx, &my);
    const ScreenArea area = x_work_area(mx, screen_height() - my);
    const int border = hwin_sysvalue(HW_SV_BORDER_WIDTH);
    const int extra_cx = 2 * border, extra_cy = 2 * border + hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
    // A smaller font where the default one would not fit the monitor, as for every dialog.
    const std::string font = font_pane_fitting_font(area.w - extra_cx, area.h - extra_cy);
    int cx = 0, cy = 0;
    font_pane_size(font_resolve(font.empty() ? HW_DEFAULT_FONT : font.c_str()), &cx, &cy);
    cx += extra_cx, cy += extra_cy;
    int32_t x, y;
    centre(cx, cy, mx, my, area, &x, &y);
    const char* title = fd.title ? fd.title : "";
    const uint32_t flags = HW_FRAME_DLGBORDER | HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU | HW_FRAME_NOTASKLIST;
    CreateArgs f;
    f.cls = &font_frame_class();
    f.text = title;
    f.x = x, f.y = y, f.cx = cx, f.cy = cy;
    f.owner = owner == HWIN_DESKTOP ? 0 : owner; // its help and its stacking follow the owner
    f.frame = std::make_unique<FrameState>();
    f.frame->flags = flags;
    HWIN frame = window_create(std::move(f));
    WinRec* r = table_find_own(frame);
    if (!r) return 0;
    if (!font.empty()) font_attr_replace(frame, font); // the pane, made below, inherits it
    hwin_frame_create_controls(frame, flags, 0, nullptr);
    frame_window(*r)->copy_label(title); // the X window's name
    if (HWIN sys = hwin_child_by_id(frame, HW_ID_SYSMENU))
        sysmenu_set_items(
            sys,
            {{"~Move", HW_SC_MOVE, false, true}, {"", 0, true, false}, {"~Close", HW_SC_CLOSE, false, true}});
    CreateArgs a;
    a.parent = frame;
    a.cls = &font_pane_class();
    a.style = HW_WS_VISIBLE;
    a.id = HW_ID_CLIENT;
    a.create_data = run;
    if (!window_create(std::move(a))) {
        hwin_destroy(frame);
        return 0;
    }
    return frame;
}

void show_over(HWIN frame) {
    hwin_show(frame, 1);
    font_pane_focus(hwin_child_by_id(frame, HW_ID_CLIENT));
    dialog_activate_when_mapped(frame);
}

} // namespace
} // namespace winsys

using namespace winsys;

uint32_t hdlg_font_dialog(HWIN, HWIN owner, HwFontDialog* fd) {
    if (!fd || (fd->family_cb > 0 && !fd->family)) return HW_DLG_ERROR;
    if (!require_ui_thread("cannot run the font dialog") || !current_queue()) return HW_DLG_ERROR;
    FontDialogRun run;
    run.request = fd;
    run.families = font_families(sizeof fd->face);
    const HWIN frame = create_dialog(*fd, owner, &run);
    if (!frame) return HW_DLG_ERROR;

    // The owner's frames wait while the dialog runs.
    const HWIN owner_frame = owner && owner != HWIN_DESKTOP ? frame_of(owner) : 0;
    const std::vector<HWIN> disabled = modal_disable_owner(frame, owner);
    if (DialogState* st = dialog_state(frame)) st->modal = true;
    show_over(frame);
    // A quit request ends the loop early and stays queued; the dialog then counts as cancelled.
    modal_loop([&] { return run.done || !hwin_is_window(frame); });
    modal_enable_again(disabled);
    if (hwin_is_window(frame)) hwin_destroy(frame);
    if (owner_frame && hwin_is_window(owner_frame)) {
        hwin_set_focus(owner_frame);
        if (owner != owner_frame && hwin_is_window(owner)) hwin_set_focus(owner);
    }
    if (!run.done || run.result != 1) return 0;
    if (fd->family && fd->family_cb) std::snprintf(fd->family, fd->family_cb, "%s", run.family.c_str());
    std::snprintf(fd->face, sizeof fd->face, "%s", run.face.c_str());
    fd->points_fixed = run.points_fixed;
    return 1;
}
