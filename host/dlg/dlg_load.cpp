// Loading a dialog: its window from the layout, its controls, HM_INITDLG and the first focus.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdio>

#include "ctl_class.h"
#include "dlg_internal.h"
#include "host_report.h"
#include "win_display.h"
#include "win_font.h"
#include "win_frame_layout.h"
#include "win_frame_metrics.h"
#include "win_frame_min.h"
#include "win_menu.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_window.h"

namespace winsys {
namespace {

// Turns a layout in dialog units into live windows, and places them again when the font changes. A
// load finds the layout by id, creates the dialog window at a size measured from a font, and
// stores the layout's numbers in the DialogState before anything is placed again. Relayout and
// fitting then settle the final units, and the controls are created from those. HM_INITDLG goes
// out last, so the procedure finds its controls in place. Since that message can destroy the
// dialog, the state is looked up again afterwards.
const HwDialogTemplate* find_layout(uint32_t module, uint16_t id) {
    if (module != 0) return nullptr; // only the program's own resources hold layouts
    const HwResources* res = hwin_program_resources();
    for (size_t i = 0; res && i < res->dialog_count; ++i) {
        // Null entries are skipped, and where two layouts share an id the first one wins.
        if (res->dialogs[i] && res->dialogs[i]->id == id) return res->dialogs[i];
    }
    return nullptr;
}

// The size border wins when a layout asks for both borders: HW_DS_SIZEBORDER with HW_DS_BORDER
// gives HW_FRAME_SIZEBORDER alone.
uint32_t frame_flags_of(const HwDialogTemplate& t) {
    uint32_t flags = HW_FRAME_NOTASKLIST;
    if (t.style & HW_DS_SIZEBORDER)
        flags |= HW_FRAME_SIZEBORDER;
    else if (t.style & HW_DS_BORDER)
        flags |= HW_FRAME_DLGBORDER;
    if (t.style & HW_DS_TITLEBAR) flags |= HW_FRAME_TITLEBAR;
    if (t.style & HW_DS_SYSMENU) flags |= HW_FRAME_SYSMENU;
    return flags;
}

// A dialog cannot be minimized: its system menu moves and closes it, and sizes a sizable one.
void set_dialog_menu(HWIN dlg, bool sizable) {
    HWIN sys = hwin_child_by_id(dlg, HW_ID_SYSMENU);
    if (!sys) return;
    std::vector<MenuItem> items{{"~Move", HW_SC_MOVE, false, true}};
    if (sizable) items.push_back({"~Size", HW_SC_SIZE, false, true});
    items.push_back({"", 0, true, false});
    items.push_back({"~Close", HW_SC_CLOSE, false, true});
    sysmenu_set_items(sys, items);
}

// A sizable dialog may not become smaller than its layout at the font it has now.
void set_least_size(HWIN dlg, int32_t cx, int32_t cy) {
    WinRec* r = table_find_own(dlg);
    if (!r || !r->frame || !(r->frame->flags & HW_FRAME_SIZEBORDER)) return;
    r->frame->min_cx = cx, r->frame->min_cy = cy;
    if (Fl_Window* w = frame_window(*r)) frame_publish_size_range(*w);
}

// Hands back through `units` the scale the window was sized with. It is measured before the window
// exists, from the default font for a framed dialog or the parent's font for a page, so a font set
// during HM_CREATE is not in it yet.
HWIN create_window(const HwDialogTemplate& t, HWIN parent, HWIN owner, HwProc proc, DialogUnits* units) {
    const bool top = parent == 0 || parent == HWIN_DESKTOP;
    WinRec* p = top ? nullptr : table_find_own(parent);
    if (!top && (!p || !p->widget)) {
        report_failure("cannot load a dialog", "its parent is not a window of this thread with a widget");
        return 0;
    }
    *units = dialog_units(top ? font_resolve(HW_DEFAULT_FONT) : font_of(*p));
    CreateArgs a;
    a.cls = &dialog_class(proc, top);
    a.text = t.title;
    a.owner = owner == HWIN_DESKTOP ? 0 : owner;
    a.id = t.id;
    a.cx = std::max(1, units->x(t.cx)), a.cy = std::max(1, units->y(t.cy));
    a.x = units->x(t.x), a.y = units->y(t.y);
    if (top) {
        a.frame = std::make_unique<FrameState>();
        a.frame->flags = frame_flags_of(t);
        const int b = (t.style & (HW_DS_BORDER | HW_DS_SIZEBORDER)) ? border_width() : 0;
        const bool row = t.style & (HW_DS_TITLEBAR | HW_DS_SYSMENU);
        // The layout's size covers the client area only, so the frame is added on top. With a
        // border of 4 and a title bar of 20, a client area of 300 by 200 becomes a window of 308
        // by 228.
        a.cx += 2 * b, a.cy += 2 * b + (row ? titlebar_height() : 0);
    } else {
        a.parent = parent;
        // Layout positions count from the client area's corner. Inside another dialog the page is
        // therefore shifted by that dialog's client offset; any other parent adds nothing.
        if (DialogState* ps = dialog_state(parent)) a.x += ps->client_x, a.y += ps->client_y;
    }
    return window_create(std::move(a));
}

// Needs the final units and client offset in `st`, as each position is computed from them once,
// here. An item of unknown kind is reported and left out, and the rest are still created.
void create_controls(HWIN dlg, const HwDialogTemplate& t, DialogState& st) {
    for (uint16_t i = 0; i < t.count && t.items; ++i) {
        const HwDialogItem& item = t.items[i];
        const WinClass* cls = control_class(item.kind);
        if (!cls) {
            hsys_detail::report("dialog %u: item %u has no known kind (%u)", t.id, i, item.kind);
            continue;
        }
        CreateArgs a;
        a.parent = dlg;
        a.cls = cls;
        a.text = item.text;
        // The disabled bit is kept out of the creation style and applied through hwin_enable once
        // the control exists.
        a.style = item.style & ~HW_WS_DISABLED;
        a.x = st.client_x + st.units.x(item.x), a.y = st.client_y + st.units.y(item.y);
        a.cx = st.units.x(item.cx), a.cy = st.units.y(item.cy);
        a.owner = dlg;
        a.id = item.id;
        HWIN ctl = window_create(std::move(a));
        if (ctl && (item.style & HW_WS_DISABLED)) hwin_enable(ctl, 0);
        // The place is kept in dialog units, not pixels, so repeated font changes do not add up
        // rounding errors.
        if (ctl) st.controls.push_back({ctl, item.x, item.y, item.cx, item.cy});
    }
}

// What a dialog's frame adds round its client area: its border and its title-bar row.
void frame_extra(const WinRec& r, int* cx, int* cy) {
    const uint32_t flags = r.frame ? r.frame->flags : 0;
    const int b = (flags & HW_FRAME_DLGBORDER) ? border_width() : 0;
    const bool row = flags & (HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU);
    *cx = 2 * b, *cy = 2 * b + (row ? titlebar_height() : 0);
}

void remember_layout(HWIN dlg, const HwDialogTemplate& t, DialogState& st) {
    WinRec* r = table_find_own(dlg);
    st.du_x = t.x, st.du_y = t.y, st.du_cx = t.cx, st.du_cy = t.cy;
    if (st.top && r) frame_extra(*r, &st.extra_cx, &st.extra_cy);
    st.laid_out = true;
}

// The focus is the procedure's when it moved it into this dialog during its initialisation.
bool focus_set_inside(HWIN dlg, const Fl_Widget* before) {
    // Both tests are needed: FLTK's focus must have changed since `before`, and the window that
    // has it now must have this dialog as its outermost one.
    HWIN now = hwin_query_focus();
    return Fl::focus() != before && now && top_dialog_of(now) == dlg;
}

} // namespace

HWIN dialog_create(const HwDialogTemplate& t, HWIN parent, HWIN owner, HwProc proc, void* create_param) {
    if (!require_ui_thread("cannot load a dialog")) return 0;
    // Read before the window is created, because creation and initialisation may move the focus;
    // hdlg_process gives the keyboard back to this window.
    const HWIN focus_before = hwin_query_focus();
    DialogUnits units;
    HWIN dlg = create_window(t, parent, owner, proc ? proc : hdlg_default_proc, &units);
    if (!dlg) return 0;
    DialogState* st = dialog_state(dlg);
    st->top = parent == 0 || parent == HWIN_DESKTOP;
    st->focus_before = focus_before;
    st->units = units;
    // Must come before the relayout, which returns at once while laid_out is false.
    remember_layout(dlg, t, *st);
    dialog_relayout(dlg); // its procedure may have given it a font of its own at HM_CREATE
    dialog_fit(dlg);
    if (st->top) {
        WinRec* r = table_find_own(dlg);
        // The controls made below are offset by this border, so it has to be set before
        // create_controls runs.
        st->client_x = st->client_y = frame_border(*r);
        frame_window(*r)->copy_label(t.title ? t.title : ""); // its X window's name
        hwin_frame_create_controls(dlg, frame_flags_of(t) & (HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU), 0,
                                   t.title);
        set_dialog_menu(dlg, t.style & HW_DS_SIZEBORDER);
        frame_layout(dlg);
        HwPos pos{};
        hwin_query_pos(dlg, &pos);
        // Taken from the window's actual size after fitting, so a dialog given a smaller font gets
        // a smaller minimum too.
        set_least_size(dlg, pos.cx, pos.cy);
    }
    create_controls(dlg, t, *st);

    const Fl_Widget* before = Fl::focus();
    // The first tab stop is found even while the dialog is hidden, because the search tests
    // visibility only for windows below `dlg`.
    hwin_send(dlg, HM_INITDLG, dialog_first_tabstop(dlg), reinterpret_cast<HwParam>(create_param));
    if (!(st = dialog_state(dlg))) return 0; // destroyed by its own initialisation
    // While this was true, hdlg_dismiss only recorded the result and hid the window without
    // scheduling its destruction, so hdlg_process can still return that result.
    st->loading = false;
    if (t.style & HW_DS_VISIBLE) hwin_show(dlg, 1);
    if (st->top && !focus_set_inside(dlg, before)) {
        if (HWIN first = dialog_first_tabstop(dlg)) hwin_set_focus(first);
    }
    return dlg;
}

void dialog_relayout(HWIN dlg) {
    DialogState* st = dialog_state(dlg);
    WinRec* r = table_find_own(dlg);
    if (!st || !r || !st->laid_out) return;
    const DialogUnits u = dialog_units(font_of(*r));
    int extra_cx = 0, extra_cy = 0;
    if (st->top) frame_extra(*r, &extra_cx, &extra_cy);
    // With the same units and the same frame extras nothing would move, so positions changed since
    // the last layout are left alone.
    if (u.avg_width == st->units.avg_width && u.height == st->units.height && extra_cx == st->extra_cx &&
        extra_cy == st->extra_cy)
        return;
    st->units = u;
    st->extra_cx = extra_cx, st->extra_cy = extra_cy;
    const int32_t cx = std::max(1, u.x(st->du_cx)), cy = std::max(1, u.y(st->du_cy));
    if (st->top) {
        HwPos pos{};
        hwin_query_pos(dlg, &pos);
        const int32_t w = cx + st->extra_cx, h = cy + st->extra_cy;
        // Before it is first shown it goes where its layout says; afterwards its top-left stays.
        const bool placed = hwin_is_visible(dlg);
        set_least_size(dlg, w, h);
        // The y axis points up, so keeping the top edge means moving the bottom one. At y 100 and
        // height 200 the top is 300; a new height of 260 gives y 40, and the top is still 300.
        hwin_set_pos(dlg, placed ? pos.x : u.x(st->du_x), placed ? pos.y + pos.cy - h : u.y(st->du_y), w, h,
                     HW_POS_MOVE | HW_POS_SIZE);
    } else if (!is_notebook_page(dlg)) {
        const DialogState* ps = dialog_state(r->parent);
        const int32_t ox = ps ? ps->client_x : 0, oy = ps ? ps->client_y : 0;
        hwin_set_pos(dlg, ox + u.x(st->du_x), oy + u.y(st->du_y), cx, cy, HW_POS_MOVE | HW_POS_SIZE);
    }
    // The loop walks a copy, so changes to st->controls while windows move cannot upset it.
    // Controls destroyed since they were laid out are skipped.
    const std::vector<LaidOut> controls = st->controls;
    for (const LaidOut& c : controls) {
        if (!hwin_is_window(c.ctl)) continue;
        hwin_set_pos(c.ctl, st->client_x + u.x(c.x), st->client_y + u.y(c.y), u.x(c.cx), u.y(c.cy),
                     HW_POS_MOVE | HW_POS_SIZE);
    }
}

} // namespace winsys

using namespace winsys;

// Returns 0 both when the layout is not found and when dialog_create fails; hdlg_run turns either
// into HW_DLG_ERROR.
HWIN hdlg_load(HWIN parent, HWIN owner, HwProc proc, uint32_t module, uint16_t id, void* create_param) {
    const HwDialogTemplate* t = find_layout(module, id);
    if (!t) {
        hsys_detail::report("cannot load dialog %u: no such layout in module %u", id, module);
        return 0;
    }
    return dialog_create(*t, parent, owner, proc, create_param);
}
