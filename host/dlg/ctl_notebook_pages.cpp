// The notebook's pages: insertion, texts, page windows placed on the page area, turning.
#include <FL/Fl.H>

#include <algorithm>

#include "ctl_class.h"
#include "ctl_notebook.h"
#include "win_font.h"
#include "win_table.h"

namespace winsys {

// Keeps the list of pages and decides which page's window is shown and where it lies. Messages
// arrive in notebook_proc, which finds pages by id and calls the Notebook methods. Attaching a
// window moves its widget into this group, places it and shows it if its page is on top; turning
// hides one window and shows another. Before the notebook is destroyed, the widgets must go back
// to its parent.
uint32_t Notebook::insert(uint32_t attrs) {
    NotebookPage p;
    p.id = next_id_++;
    p.attrs = attrs;
    pages_.push_back(p);
    // The first page becomes the top one. Ids start at 1, so 0 can mean no page.
    if (!top_) top_ = p.id;
    texts_changed();
    return p.id;
}

// The pointer leads into the vector, so it must not be kept across insert(), which may move the
// pages.
NotebookPage* Notebook::page(uint32_t id) {
    auto it = std::find_if(pages_.begin(), pages_.end(), [&](const NotebookPage& p) { return p.id == id; });
    return it == pages_.end() ? nullptr : &*it;
}

bool Notebook::turn_to(uint32_t id) {
    NotebookPage* next = page(id);
    if (!next) return false;
    if (id == top_) return true;
    NotebookPage* old = page(top_);
    top_ = id;
    // Hiding the old page first throws the focus out of it rather than into a hidden window.
    if (old && old->window) hwin_show(old->window, 0);
    if (next->window) hwin_show(next->window, 1);
    redraw();
    return true;
}

void Notebook::set_tab_size(int w, int h) {
    // A size of 0 means that it is worked out from the tab texts and the font. The page area
    // depends on the tabs, so the pages are placed anew.
    tab_w_ = std::max(0, w), tab_h_ = std::max(0, h);
    redraw();
    place_pages();
}

void Notebook::set_page_window(uint32_t id, HWIN win) {
    NotebookPage* p = page(id);
    if (!p) return;
    if (p->window && p->window != win) {
        // A replaced window is hidden and its widget returned to the notebook's parent, but only
        // if it still sits in this group.
        if (WinRec* old = table_find_own(p->window); old && old->widget && old->widget->parent() == this) {
            hwin_show(p->window, 0);
            if (parent()) parent()->add(old->widget);
        }
    }
    p->window = win;
    WinRec* r = table_find_own(win);
    if (!r || !r->widget) return;
    // Fl_Group::add() takes the widget out of its former group first.
    add(r->widget);
    place_page(*p);
    hwin_show(win, p->id == top_ ? 1 : 0);
}

void Notebook::place_page(const NotebookPage& p) {
    WinRec* me = table_find_own(widget_handle(this));
    WinRec* r = table_find_own(p.window);
    if (!me || !r || !(p.attrs & HW_NBP_AUTOSIZE)) return;
    HwRect a = page_area_host();
    // A page window is usually the notebook's sibling (a child of the dialog): its place is
    // then counted from the dialog, else from the notebook itself.
    int32_t ox = r->parent == me->parent ? me->x : 0, oy = r->parent == me->parent ? me->y : 0;
    // Coordinates count from the lower left, so the height is top minus bottom. With the notebook
    // at (10,20) and an area starting at (5,8), a sibling goes to (15,28), a child of the notebook
    // to (5,8).
    hwin_set_pos(p.window, ox + a.left, oy + a.bottom, a.right - a.left, a.top - a.bottom,
                 HW_POS_MOVE | HW_POS_SIZE);
}

void Notebook::place_pages() {
    for (const NotebookPage& p : pages_) {
        if (p.window) place_page(p);
    }
}

// A Fl_Group deletes its remaining children with itself, which would leave the page windows'
// records pointing at dead widgets.
void Notebook::release_pages() {
    for (NotebookPage& p : pages_) {
        WinRec* r = table_find_own(p.window);
        if (!r || !r->widget || r->widget->parent() != this) continue;
        r->widget->hide();
        if (parent())
            parent()->add(r->widget);
        else
            remove(r->widget);
    }
}

namespace {

HwResult notebook_proc(HWIN ctl, HwMsg msg, HwParam p1, HwParam p2) {
    auto* nb = control_widget<Notebook>(ctl);
    if (!nb) return control_default_proc(ctl, msg, p1, p2);
    const auto id = static_cast<uint32_t>(p1);
    const char* text = reinterpret_cast<const char*>(p2);
    switch (msg) {
    case HM_NB_SETTABSIZE:
        // Width is in the low 16 bits and height in the next 16: 0x00140050 means 80 by 20.
        nb->set_tab_size(static_cast<int>(p1 & 0xFFFF), static_cast<int>((p1 >> 16) & 0xFFFF));
        return 1;
    case HM_NB_INSERTPAGE: return nb->insert(static_cast<uint32_t>(p1));
    case HM_NB_SETSTATUSTEXT:
    case HM_NB_SETTABTEXT: {
        NotebookPage* p = nb->page(id);
        if (!p) return 0;
        (msg == HM_NB_SETTABTEXT ? p->tab : p->status) = text ? text : "";
        nb->texts_changed();
        return 1;
    }
    case HM_NB_SETPAGEWINDOW:
        if (!nb->page(id)) return 0;
        nb->set_page_window(id, static_cast<HWIN>(p2));
        return 1;
    case HM_NB_TURNTOPAGE: return nb->turn_to(id) ? 1 : 0;
    case HM_NB_QUERYPAGE: return nb->top();
    case HM_NB_QUERYPAGEAREA:
        if (!p1) return 0;
        *reinterpret_cast<HwRect*>(p1) = nb->page_area_host();
        return 1;
    case HM_DESTROY: nb->release_pages(); return 0;
    default: return control_default_proc(ctl, msg, p1, p2);
    }
}

Fl_Widget* make_notebook(WinRec& rec) {
    auto* w = new Notebook(rec);
    w->font_changed(font_of(rec));
    return w;
}

} // namespace

// Gives 0 also for a window that is no notebook and for a top page without a window.
HWIN notebook_top_window(HWIN notebook) {
    auto* nb = control_widget<Notebook>(notebook);
    NotebookPage* p = nb ? nb->page(nb->top()) : nullptr;
    return p ? p->window : 0;
}

bool notebook_step(HWIN notebook, int by) {
    auto* nb = control_widget<Notebook>(notebook);
    return nb && nb->step(by);
}

bool is_notebook_page(HWIN win) {
    WinRec* r = table_find_own(win);
    // Decided by the widget's group, since the window's own parent is usually the dialog.
    return r && r->widget && dynamic_cast<Notebook*>(r->widget->parent());
}

const WinClass& notebook_class() {
    static const WinClass c{"#notebook", notebook_proc, 0, 0, make_notebook, false};
    return c;
}

} // namespace winsys
