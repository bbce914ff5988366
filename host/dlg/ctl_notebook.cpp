// The notebook control: its geometry, drawing and input; pages turn by their tabs.
#include "ctl_notebook.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ctl_class.h"
#include "dlg_internal.h"
#include "win_coords.h"
#include "win_table.h"

namespace winsys {
namespace {

constexpr int kBinding = 14; // the spiral binding down the left edge
constexpr int kBack = 6;     // the back pages showing at the bottom right
constexpr int kMargin = 4;
constexpr int kInset = 3;
constexpr int kTabGap = 2;
constexpr Fl_Color kTabFace = 0xC4C4C400;

} // namespace

Notebook::Notebook(const WinRec& rec) : Fl_Group(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)) {
    end();
    box(FL_NO_BOX);
    labeltype(FL_NO_LABEL);
}

int Notebook::tab_w() const {
    if (tab_w_ > 0) return tab_w_;
    fl_font(labelfont(), labelsize());
    int widest = 0;
    for (const NotebookPage& p : pages_)
        widest = std::max(widest, static_cast<int>(fl_width(p.tab.c_str())));
    return std::max(48, widest + 14);
}

int Notebook::tab_h() const {
    if (tab_h_ > 0) return tab_h_;
    fl_font(labelfont(), labelsize());
    return fl_height() + 7;
}

Notebook::Box Notebook::region() const {
    int right = w() - tab_w() - kBack;
    return {x() + kBinding, y() + kMargin, std::max(1, right - kBinding),
            std::max(1, h() - 2 * kMargin - kBack)};
}

Notebook::Box Notebook::status_box() const {
    Box r = region();
    fl_font(labelfont(), labelsize());
    int sh = fl_height() + 6;
    return {r.x + kInset, r.y + r.h - kInset - sh, std::max(1, r.w - 2 * kInset), sh};
}

Notebook::Box Notebook::page_area() const {
    Box r = region(), s = status_box();
    return {r.x + kInset, r.y + kInset, std::max(1, r.w - 2 * kInset), std::max(1, s.y - 2 - (r.y + kInset))};
}

HwRect Notebook::page_area_host() const {
    Box a = page_area();
    int left = a.x - x(), bottom = flip_y(h(), a.y - y(), a.h);
    return {left, bottom, left + a.w, bottom + a.h};
}

HwRect Notebook::tab_rect_host(size_t index) const {
    Box b;
    if (!tab_box(index, &b)) return {0, 0, 0, 0};
    int left = b.x - x(), bottom = flip_y(h(), b.y - y(), b.h);
    return {left, bottom, left + b.w, bottom + b.h};
}

bool Notebook::tab_box(size_t index, Box* out) const {
    Box r = region();
    int row = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!(pages_[i].attrs & HW_NBP_MAJORTAB)) continue;
        if (i == index) {
            *out = {r.x + r.w - 1, r.y + 8 + row * (tab_h() + kTabGap), tab_w() + kBack + 1, tab_h()};
            return true;
        }
        ++row;
    }
    return false;
}

void Notebook::draw() {
    if (damage() & ~FL_DAMAGE_CHILD) {
        fl_rectf(x(), y(), w(), h(), kDialogFace);
        const Box r = region();
        for (int i = 2; i >= 1; --i) {
            const int d = i * kBack / 2;
            fl_rectf(r.x + d, r.y + d, r.w, r.h, kDialogLight);
            fl_color(kDialogDark);
            fl_rect(r.x + d, r.y + d, r.w, r.h);
        }
        fl_rectf(r.x, r.y, r.w, r.h, kDialogFace);
        fl_color(kDialogDark);
        fl_rect(r.x, r.y, r.w, r.h);
        for (int ring = r.y + 8; ring + 8 < r.y + r.h; ring += 14)
            fl_arc(r.x - 8, ring, 14, 7, 0, 360);
        const NotebookPage* p = const_cast<Notebook*>(this)->page(top_);
        if (p && (p->attrs & HW_NBP_STATUSTEXT)) {
            const Box s = status_box();
            fl_color(kDialogDark);
            fl_xyline(s.x, s.y - 1, s.x + s.w - 1);
            fl_font(labelfont(), labelsize());
            fl_color(FL_FOREGROUND_COLOR);
            fl_draw(p->status.c_str(), s.x, s.y, s.w, s.h, FL_ALIGN_CENTER | FL_ALIGN_CLIP, nullptr, 0);
        }
        draw_tabs();
    }
    draw_children();
}

void Notebook::draw_tabs() {
    fl_font(labelfont(), labelsize());
    for (size_t i = 0; i < pages_.size(); ++i) {
        Box b;
        if (!tab_box(i, &b)) continue;
        const bool on_top = pages_[i].id == top_;
        fl_rectf(b.x, b.y, b.w, b.h, on_top ? kDialogFace : kTabFace);
        fl_color(kDialogDark);
        fl_xyline(b.x, b.y, b.x + b.w - 1);
        fl_xyline(b.x, b.y + b.h - 1, b.x + b.w - 1);
        fl_yxline(b.x + b.w - 1, b.y, b.y + b.h - 1);
        if (!on_top) fl_yxline(b.x, b.y, b.y + b.h - 1); // the top page's tab opens into its page
        fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
        fl_draw(pages_[i].tab.c_str(), b.x + 6, b.y, b.w - 10, b.h, FL_ALIGN_LEFT | FL_ALIGN_CLIP, nullptr,
                0);
        if (on_top && Fl::focus() == this) draw_focus(FL_FLAT_BOX, b.x + 2, b.y + 2, b.w - 4, b.h - 4);
    }
}

int Notebook::handle(int event) {
    switch (event) {
    case FL_PUSH:
        if (Fl_Group::handle(event)) return 1;
        for (size_t i = 0; i < pages_.size(); ++i) {
            Box b;
            if (!tab_box(i, &b) || !Fl::event_inside(b.x, b.y, b.w, b.h)) continue;
            turn_to(pages_[i].id);
            take_focus();
            return 1;
        }
        return 0;
    case FL_FOCUS:
        // The pages' widgets live inside this group: FLTK would leave the focus on a page's
        // control, as already "contained", unless the row of tabs takes it itself.
        if (Fl::focus() != this) Fl::focus(this);
        control_focused(widget_handle(this));
        redraw();
        return 1;
    case FL_UNFOCUS: redraw(); return 1;
    case FL_KEYBOARD:
        if (Fl::focus() != this) return 0;
        // The tabs stand one below the other: Up and Left go back, Down and Right on.
        switch (Fl::event_key()) {
        case FL_Up:
        case FL_Left:
        case FL_Page_Up: step(-1); return 1;
        case FL_Down:
        case FL_Right:
        case FL_Page_Down: step(+1); return 1;
        default: return 0;
        }
    default: return Fl_Group::handle(event);
    }
}

bool Notebook::step(int by) {
    auto it = std::find_if(pages_.begin(), pages_.end(), [&](const NotebookPage& p) { return p.id == top_; });
    if (it == pages_.end()) return false;
    long i = (it - pages_.begin()) + by;
    if (i < 0 || i >= static_cast<long>(pages_.size())) return false;
    return turn_to(pages_[static_cast<size_t>(i)].id);
}

void Notebook::resize(int X, int Y, int W, int H) {
    Fl_Widget::resize(X, Y, W, H); // the pages follow their own windows' geometry
    place_pages();
}

void Notebook::font_changed(const ResolvedFont& font) {
    apply_label_font(*this, font);
    place_pages();
}

void Notebook::texts_changed() {
    redraw();
    if (tab_w_ == 0) place_pages(); // the tab column follows the widest text
}

} // namespace winsys
