// The FLTK side of a window record: its widget, where it goes, and host coordinates.
#include "win_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>

#include "win_coords.h"
#include "win_table.h"

namespace winsys {
namespace {

// The group a child widget goes into: the parent's widget, or the nearest ancestor group.
Fl_Group* group_for(const WinRec& rec) {
    // The walk starts at the parent and climbs through parents that have no widget or one that is
    // no group. Null when it runs out, which makes widget_attach fail.
    for (WinRec* p = table_find_own(rec.parent); p; p = table_find_own(p->parent)) {
        if (p->widget && p->widget->as_group()) return p->widget->as_group();
    }
    return nullptr;
}

struct FlRect {
    int x, y, w, h;
};

FlRect fltk_rect_of(const WinRec& rec) {
    // FLTK gets at least 1 by 1 even for an empty window; the record keeps its 0.
    int w = rec.cx > 0 ? rec.cx : 1, h = rec.cy > 0 ? rec.cy : 1;
    if (rec.frame) return {rec.x, screen_flip_y(rec.y, h), w, h};
    WinRec* p = table_find_own(rec.parent);
    if (!p || !p->widget) return {rec.x, rec.y, w, h};
    Fl_Widget& pw = *p->widget;
    // FLTK places children relative to the enclosing window, not to their group, so the offset of
    // a parent that is a plain group is added; a parent that is a window starts at 0.
    int bx = pw.as_window() ? 0 : pw.x(), by = pw.as_window() ? 0 : pw.y();
    return {bx + rec.x, by + flip_y(pw.h(), rec.y, h), w, h};
}

int32_t bounded(int64_t v, int64_t lo, int64_t hi) {
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

} // namespace

// Sizes are bounded before positions because the frame's top edge is worked out from the bounded
// cy. A child may be 0 wide or high, a frame may not.
void bound_geometry(int32_t* x, int32_t* y, int32_t* cx, int32_t* cy, bool frame) {
    *cx = bounded(*cx, frame ? 1 : 0, kMaxCoord), *cy = bounded(*cy, frame ? 1 : 0, kMaxCoord);
    *x = bounded(*x, -kMaxCoord, kMaxCoord), *y = bounded(*y, -kMaxCoord, kMaxCoord);
    if (!frame) return;
    // A frame's top edge is what X gets: it has to fit as well.
    const int32_t top = bounded(screen_flip_y(*y, *cy), -kMaxCoord, kMaxCoord);
    *y = screen_flip_y(top, *cy);
}

void host_event_point(Fl_Widget& w, int32_t* x, int32_t* y) {
    // FLTK's event position counts from the window too, so a plain widget's own offset comes off
    // first.
    int left = w.as_window() ? 0 : w.x(), top = w.as_window() ? 0 : w.y();
    *x = Fl::event_x() - left;
    *y = flip_y(w.h(), Fl::event_y() - top, 1); // the pixel is a box one high
}

HWIN widget_handle(const Fl_Widget* w) {
    return w ? static_cast<HWIN>(reinterpret_cast<uintptr_t>(w->user_data())) : 0;
}

bool widget_attach(WinRec& rec) {
    Fl_Group::current(nullptr); // no widget may land in a group by accident
    FlRect r = fltk_rect_of(rec);
    Fl_Widget* w = rec.cls->factory ? rec.cls->factory(rec) : nullptr;
    if (!w) return false;
    // The handle is set before the widget joins its group or is resized, so code that runs during
    // those steps can already get from the widget to its window.
    w->user_data(reinterpret_cast<void*>(static_cast<uintptr_t>(rec.handle)));
    rec.widget = w;
    if (!rec.frame) {
        Fl_Group* g = group_for(rec);
        if (!g) {
            rec.widget = nullptr;
            delete w;
            return false;
        }
        // A child starts hidden whatever its style says; window_create shows it at the end if it
        // was asked to be visible.
        w->hide();
        g->add(w);
    }
    w->resize(r.x, r.y, r.w, r.h);
    if (!rec.enabled) w->deactivate();
    return true;
}

void widget_detach(WinRec& rec) {
    Fl_Widget* w = rec.widget;
    // The frame is told first, while the record still points to its widget.
    if (auto* frame = dynamic_cast<FrameView*>(w)) frame->frame_widget_going(rec);
    rec.widget = nullptr;
    // From here on widget_handle gives 0 for this widget, which lives on until FLTK deletes it.
    w->user_data(nullptr);
    if (Fl_Group* g = rec.frame ? nullptr : w->parent()) {
        g->remove(w);
        g->redraw();
    }
    w->hide();
    Fl::delete_widget(w);
}

void widget_place(WinRec& rec) {
    if (!rec.widget) return;
    FlRect r = fltk_rect_of(rec);
    Fl_Widget& w = *rec.widget;
    if (r.x != w.x() || r.y != w.y() || r.w != w.w() || r.h != w.h()) {
        w.resize(r.x, r.y, r.w, r.h);
        if (w.parent()) w.parent()->redraw();
    } else {
        // A widget that stays where it is gets no resize, so nothing else would make its children
        // follow their own records.
        widget_place_children(rec.handle);
    }
}

void widget_place_children(HWIN win) {
    WinRec* rec = table_find_own(win);
    if (!rec) return;
    // A copy, and each handle is looked up again, because placing a widget can run code that
    // changes the list or destroys a window.
    std::vector<HWIN> children = rec->children;
    for (HWIN c : children) {
        if (WinRec* cr = table_find_own(c)) widget_place(*cr);
    }
}

// Needs a widget; hwin_set_text checks for one. A frame handles its own redrawing and returns
// early, others are redrawn here even after a TextView has taken the text.
void widget_text_changed(WinRec& rec) {
    if (auto* view = dynamic_cast<TextView*>(rec.widget)) view->window_text_changed(rec.text);
    if (auto* frame = dynamic_cast<FrameView*>(rec.widget)) {
        frame->frame_text_changed(rec);
        return;
    }
    rec.widget->redraw();
}

void widget_enable(WinRec& rec) {
    if (rec.enabled)
        rec.widget->activate();
    else
        rec.widget->deactivate();
}

} // namespace winsys
