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

// Lengths beside a 13-pixel font; they grow with the notebook's font (control_px).
constexpr int kBinding = 14; // the spiral binding down the left edge
constexpr int kBack = 6;     // the back pages showing at the bottom right
constexpr int kMargin = 4;
constexpr int kInset = 3;
constexpr int kTabGap = 2;
constexpr Fl_Color kTabFace = 0xC4C4C400;

// A rectangle's outline `t` pixels thick, inwards.
void outline(int x, int y, int w, int h, int t) {
    // The second and third tests stop before a side would shrink to nothing: with w = 3 and t = 5
    // only the widths 3 and 1 are drawn.
    for (int i = 0; i < t && 2 * i < w && 2 * i < h; ++i)
        fl_rect(x + i, y + i, w - 2 * i, h - 2 * i);
}

} // namespace

int Notebook::px(int at13) const {
    return control_px(at13, labelsize());
}

Notebook::Notebook(const WinRec& rec) : Fl_Group(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)) {
    // Fl_Group's constructor leaves the group open; without end() the next widgets created would
    // become its children.
    end();
    box(FL_NO_BOX);
    labeltype(FL_NO_LABEL);
}

// A width from set_tab_size wins; 0 means measured. With a 13-pixel font a widest text of 60 gives
// 60 + 14 = 74, one of 20 gives the least width, 48. fl_width measures in the current font, so
// fl_font has to come first.
int Notebook::tab_w() const {
    if (tab_w_ > 0) return tab_w_;
    fl_font(labelfont(), labelsize());
    int widest = 0;
    for (const NotebookPage& p : pages_)
        widest = std::max(widest, static_cast<int>(fl_width(p.tab.c_str())));
    return std::max(px(48), widest + px(14));
}

int Notebook::tab_h() const {
    if (tab_h_ > 0) return tab_h_;
    fl_font(labelfont(), labelsize());
    return fl_height() + px(7);
}

// The front page. The tabs and back pages take their room off the right, the binding off the left:
// at 300 by 200 with a 13-pixel font and tabs 80 wide, it is 200 wide (300 - 80 - 6 - 14) and 186
// high (200 - 8 - 6). Both sizes stay at least 1 however small the notebook gets.
Notebook::Box Notebook::region() const {
    int right = w() - tab_w() - px(kBack);
    return {x() + px(kBinding), y() + px(kMargin), std::max(1, right - px(kBinding)),
            std::max(1, h() - 2 * px(kMargin) - px(kBack))};
}

Notebook::Box Notebook::status_box() const {
    Box r = region();
    fl_font(labelfont(), labelsize());
    const int sh = fl_height() + px(6), in = px(kInset);
    return {r.x + in, r.y + r.h - in - sh, std::max(1, r.w - 2 * in), sh};
}

// Ends above the status line's box whether or not the page has HW_NBP_STATUSTEXT, so turning pages
// does not change the area.
Notebook::Box Notebook::page_area() const {
    Box r = region(), s = status_box();
    const int in = px(kInset);
    return {r.x + in, r.y + in, std::max(1, r.w - 2 * in), std::max(1, s.y - px(2) - (r.y + in))};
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

// Only pages with HW_NBP_MAJORTAB take a row: if the second of three pages lacks it, the third
// stands in row 1. The box starts one line inside the page's right edge, so that the top tab's
// fill covers the border there. Returns false, with *out untouched, for a page without a tab or an
// index past the end.
bool Notebook::tab_box(size_t index, Box* out) const {
    Box r = region();
    int row = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!(pages_[i].attrs & HW_NBP_MAJORTAB)) continue;
        if (i == index) {
            const int line = px(1);
            *out = {r.x + r.w - line, r.y + px(8) + row * (tab_h() + px(kTabGap)), tab_w() + px(kBack) + line,
                    tab_h()};
            return true;
        }
        ++row;
    }
    return false;
}

void Notebook::draw() {
    // When only children are damaged the background is left alone, since repainting it would wipe
    // out page widgets that are not due to redraw.
    if (damage() & ~FL_DAMAGE_CHILD) {
        fl_rectf(x(), y(), w(), h(), kDialogFace);
        const Box r = region();
        const int line = px(1);
        // The farther back page goes first, so that the nearer one and then the front page cover
        // it.
        for (int i = 2; i >= 1; --i) {
            const int d = i * px(kBack) / 2;
            fl_rectf(r.x + d, r.y + d, r.w, r.h, kDialogLight);
            fl_color(kDialogDark);
            outline(r.x + d, r.y + d, r.w, r.h, line);
        }
        fl_rectf(r.x, r.y, r.w, r.h, kDialogFace);
        fl_color(kDialogDark);
        outline(r.x, r.y, r.w, r.h, line);
        // The rings of the binding, through the left edge.
        fl_line_style(FL_SOLID, line);
        const int ring_w = px(14), ring_h = px(7), pitch = px(14);
        for (int ring = r.y + px(8); ring + px(8) < r.y + r.h; ring += pitch)
            fl_arc(r.x - px(8), ring, ring_w, ring_h, 0, 360);
        // The line style is global to FLTK's drawing, so it is put back before the tabs and
        // children draw.
        fl_line_style(0);
        const NotebookPage* p = const_cast<Notebook*>(this)->page(top_);
        if (p && (p->attrs & HW_NBP_STATUSTEXT)) {
            const Box s = status_box();
            fl_rectf(s.x, s.y - line, s.w, line, kDialogDark);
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
    const int line = px(1);
    for (size_t i = 0; i < pages_.size(); ++i) {
        Box b;
        if (!tab_box(i, &b)) continue;
        const bool on_top = pages_[i].id == top_;
        fl_rectf(b.x, b.y, b.w, b.h, on_top ? kDialogFace : kTabFace);
        fl_rectf(b.x, b.y, b.w, line, kDialogDark);
        fl_rectf(b.x, b.y + b.h - line, b.w, line, kDialogDark);
        fl_rectf(b.x + b.w - line, b.y, line, b.h, kDialogDark);
        if (!on_top) fl_rectf(b.x, b.y, line, b.h, kDialogDark); // the top page's tab opens into its page
        fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
        fl_draw(pages_[i].tab.c_str(), b.x + px(6), b.y, b.w - px(10), b.h, FL_ALIGN_LEFT | FL_ALIGN_CLIP,
                nullptr, 0);
        if (on_top && Fl::focus() == this)
            draw_focus(FL_FLAT_BOX, b.x + px(2), b.y + px(2), b.w - 2 * px(2), b.h - 2 * px(2));
    }
}

int Notebook::handle(int event) {
    switch (event) {
    case FL_PUSH:
        // The page's controls get the click first; only one they leave is tested against the tabs.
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
        // Makes the notebook the last_focus of each dialog around it.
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
        // The key counts as used even when step() finds no page to go to, so it does not travel on
        // from the first or last page.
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
    // Signed, so that one before the first page is -1 and fails the test instead of wrapping to a
    // huge index.
    long i = (it - pages_.begin()) + by;
    if (i < 0 || i >= static_cast<long>(pages_.size())) return false;
    return turn_to(pages_[static_cast<size_t>(i)].id);
}

void Notebook::resize(int X, int Y, int W, int H) {
    // Fl_Group::resize would scale the children along with the group, so it is passed over.
    Fl_Widget::resize(X, Y, W, H); // the pages follow their own windows' geometry
    place_pages();
}

void Notebook::font_changed(const ResolvedFont& font) {
    // The font goes first: px() and the measured tab sizes behind the page area are read from the
    // label font.
    apply_label_font(*this, font);
    place_pages();
}

void Notebook::texts_changed() {
    redraw();
    if (tab_w_ == 0) place_pages(); // the tab column follows the widest text
}

} // namespace winsys
