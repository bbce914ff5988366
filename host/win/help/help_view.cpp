// The text of the help window: drawing the laid-out panel, links, keys, wheel and scroll bar.
#include "help_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "win_font.h"

namespace winsys {
namespace {

// Draws one laid-out panel and turns keys, wheel, scroll bar and clicks into scrolling or a
// followed link. Panel coordinates start at 0 for the first line; drawing and hit testing both
// shift them by half a line of margin and by top_, so the two must change together. A new panel or
// size goes through relayout and then scroll_to, which keeps top_ in range and the bar in step.
// Following a link just calls follow_, whose owner decides what to show next.
const Fl_Color kPaper = FL_WHITE;
const Fl_Color kInk = FL_BLACK;
const Fl_Color kLinkInk = fl_rgb_color(0, 0, 192);
constexpr const char* kBullet = "\xE2\x80\xA2";

// The bold face of the default font's family, else the default face itself.
ResolvedFont heading_font() {
    FontAttribute attr;
    font_attribute_parse(HW_DEFAULT_FONT, &attr);
    return font_resolve((std::to_string(attr.points) + "." + attr.face + " Bold").c_str());
}

} // namespace

// The Fl_Group constructor makes this the current group, so bar_ becomes a child as the members
// are built. end() then keeps widgets created later from landing in it.
HelpView::HelpView(int X, int Y, int W, int H)
    : Fl_Group(X, Y, W, H), bar_(X + W - Fl::scrollbar_size(), Y, Fl::scrollbar_size(), H) {
    end();
    box(FL_NO_BOX);
    clip_children(1);
    bar_.type(FL_VERTICAL);
    bar_.callback(scrolled, this);
    bar_.visible_focus(0);
    const ResolvedFont body = font_resolve(HW_DEFAULT_FONT), head = heading_font();
    body_font_ = body.fl_font, body_size_ = body.pixels;
    heading_font_ = head.fl_font;
    // A quarter larger than the body: 13 pixels give 16.25, rounded to 16.
    heading_size_ = static_cast<int>(std::lround(body.pixels * 1.25));
    fl_font(static_cast<Fl_Font>(body_font_), body_size_);
    metrics_.line_height = fl_height();
    metrics_.indent = static_cast<int>(fl_width("MM"));
    metrics_.paragraph_gap = metrics_.line_height / 2;
    fl_font(static_cast<Fl_Font>(heading_font_), heading_size_);
    metrics_.heading_height = fl_height();
    // fl_width measures in the current font, so each call selects the font first. Rounding up
    // keeps a piece from being counted narrower than it is drawn.
    metrics_.width = [this](std::string_view text, bool heading) {
        fl_font(static_cast<Fl_Font>(heading ? heading_font_ : body_font_),
                heading ? heading_size_ : body_size_);
        return static_cast<int>(std::ceil(fl_width(text.data(), static_cast<int>(text.size()))));
    };
}

int HelpView::text_width() const {
    // The bar and a margin on both sides come off: 400 wide with a bar of 16 and lines of 17
    // leaves 400 - 16 - 2 * 8 = 368. The lower bound of 1 keeps the breaking width positive in a
    // tiny window.
    return std::max(1, w() - bar_.w() - 2 * (metrics_.line_height / 2));
}

void HelpView::show_panel(const hhelp_detail::Panel* panel) {
    // The pointer is kept for later relayouts, so the panel must outlive its time in the view.
    panel_ = panel;
    chosen_ = -1;
    pressed_ = -1;
    top_ = 0;
    relayout();
}

void HelpView::relayout() {
    layout_ = panel_ ? help_layout(*panel_, text_width(), metrics_) : HelpLayout{};
    // The old position is passed again because the new layout may be shorter; scroll_to then pulls
    // it back.
    scroll_to(top_);
}

void HelpView::scroll_to(int top) {
    const int total = layout_.height + metrics_.line_height; // a margin above and below
    // With a layout of 500, lines of 17 and a view of 300, the total is 517 and top_ ends at 217
    // at most. A panel that fits stays at 0.
    top_ = std::clamp(top, 0, std::max(0, total - h()));
    bar_.value(top_, h(), 0, std::max(total, h()));
    bar_.linesize(metrics_.line_height);
    if (total > h())
        bar_.activate();
    else
        bar_.deactivate(); // all of it in sight
    redraw();
}

void HelpView::scrolled(Fl_Widget*, void* data) {
    auto* self = static_cast<HelpView*>(data);
    self->top_ = self->bar_.value();
    self->redraw();
}

void HelpView::resize(int X, int Y, int W, int H) {
    // Fl_Group::resize would scale the bar along with the view. The plain widget resize leaves the
    // bar to be placed by hand, at its old width.
    Fl_Widget::resize(X, Y, W, H);
    bar_.resize(X + W - bar_.w(), Y, bar_.w(), H);
    relayout();
}

std::string HelpView::shown_text() const {
    std::string out;
    const HelpLine* prev = nullptr;
    for (const HelpLine& line : layout_.lines) {
        if (prev && line.joint)
            out += line.joint; // the paragraph goes on: where it broke is the window's business
        else if (prev)
            out += line.top > prev->top + prev->height ? "\n\n" : "\n"; // between paragraphs, items
        if (line.bullet) out += std::string(kBullet) + " ";
        out += line.text();
        prev = &line;
    }
    if (prev) out += '\n';
    return out;
}

void HelpView::draw() {
    // When only a child is damaged, the bar alone is redrawn and the text stays as it is.
    if (!(damage() & ~FL_DAMAGE_CHILD)) {
        update_child(bar_);
        return;
    }
    const int margin = metrics_.line_height / 2, area_w = w() - bar_.w();
    fl_push_clip(x(), y(), area_w, h());
    fl_rectf(x(), y(), area_w, h(), kPaper);
    const int left = x() + margin, top = y() + margin - top_;
    const bool focused = Fl::focus() == this;
    for (const HelpLine& line : layout_.lines) {
        const int ly = top + line.top;
        if (ly + line.height < y()) continue;
        // Stopping here relies on the lines being ordered from top to bottom.
        if (ly > y() + h()) break;
        fl_font(static_cast<Fl_Font>(line.heading ? heading_font_ : body_font_),
                line.heading ? heading_size_ : body_size_);
        const int base = ly + line.height - fl_descent();
        if (line.bullet) {
            fl_color(kInk);
            fl_draw(kBullet, left + metrics_.indent / 3, base);
        }
        for (const HelpPiece& p : line.pieces) {
            fl_color(p.link >= 0 ? kLinkInk : kInk);
            fl_draw(p.text.c_str(), static_cast<int>(p.text.size()), left + p.x, base);
            if (p.link < 0) continue;
            fl_line(left + p.x, base + 1, left + p.x + p.w - 1, base + 1);
            if (focused && p.link == chosen_) {
                fl_line_style(FL_DOT);
                fl_rect(left + p.x - 1, ly, p.w + 2, line.height);
                // The line style stays set in FLTK until changed, so it is reset before the next
                // underline is drawn.
                fl_line_style(0);
            }
        }
    }
    if (focused && chosen_ < 0) { // the view itself has the keyboard
        fl_color(kInk);
        fl_line_style(FL_DOT);
        fl_rect(x() + 1, y() + 1, area_w - 2, h() - 2);
        fl_line_style(0);
    }
    fl_pop_clip();
    draw_child(bar_);
}

int HelpView::link_at(int ex, int ey) const {
    const int margin = metrics_.line_height / 2;
    // Undoes the shift made in draw: with y() 40, margin 8 and top_ 100, a pointer at 60 is at 60
    // - 48 + 100 = 112 in the panel.
    const int lx = ex - (x() + margin), ly = ey - (y() + margin) + top_;
    for (const HelpLine& line : layout_.lines) {
        if (ly < line.top || ly >= line.top + line.height) continue;
        for (const HelpPiece& p : line.pieces) {
            if (p.link >= 0 && lx >= p.x && lx < p.x + p.w) return p.link;
        }
    }
    return -1;
}

void HelpView::choose_link(int index) {
    chosen_ = index;
    // A link broken across lines has pieces on several of them; the first such line is the one
    // brought into sight.
    for (const HelpLine& line : layout_.lines) {
        bool here = std::any_of(line.pieces.begin(), line.pieces.end(),
                                [&](const HelpPiece& p) { return p.link == index; });
        if (!here) continue;
        const int margin = metrics_.line_height / 2;
        if (line.top + margin < top_)
            scroll_to(line.top);
        else if (line.top + line.height + margin > top_ + h())
            scroll_to(line.top + line.height + 2 * margin - h());
        break;
    }
    redraw();
}

bool HelpView::key(int k, int state) {
    const int links = static_cast<int>(layout_.links.size());
    const int page = std::max(metrics_.line_height, h() - metrics_.line_height);
    if (state & (FL_CTRL | FL_ALT | FL_META)) return false;
    switch (k) {
    case FL_Tab:
        // Tab walks through the links and then leaves the view; Shift+Tab walks back.
        if (!(state & FL_SHIFT) && chosen_ + 1 < links) {
            choose_link(chosen_ + 1);
            return true;
        }
        if ((state & FL_SHIFT) && chosen_ >= 0) {
            if (chosen_ > 0)
                choose_link(chosen_ - 1);
            else
                chosen_ = -1, redraw();
            return true;
        }
        chosen_ = -1;
        redraw();
        return false;
    case FL_Enter:
    case FL_KP_Enter:
        if (chosen_ < 0 || chosen_ >= links) return false;
        if (follow_) follow_(layout_.links[static_cast<size_t>(chosen_)]);
        return true;
    case FL_Up: scroll_to(top_ - metrics_.line_height); return true;
    case FL_Down: scroll_to(top_ + metrics_.line_height); return true;
    case FL_Page_Up: scroll_to(top_ - page); return true;
    case FL_Page_Down:
    case ' ': scroll_to(top_ + page); return true;
    case FL_Home: scroll_to(0); return true;
    // Asks for more than is usually left; scroll_to cuts it to the last position.
    case FL_End: scroll_to(layout_.height); return true;
    case FL_Left:
    case FL_Right: return true; // nothing to scroll across; the focus stays
    default: return false;
    }
}

int HelpView::handle(int event) {
    switch (event) {
    case FL_PUSH:
        if (bar_.visible() && Fl::event_inside(&bar_)) return Fl_Group::handle(event);
        if (Fl::focus() != this) take_focus();
        pressed_ = link_at(Fl::event_x(), Fl::event_y());
        return 1;
    case FL_DRAG: return 1;
    case FL_RELEASE: {
        const int l = link_at(Fl::event_x(), Fl::event_y());
        // A link is followed when press and release hit the same one, so dragging off it cancels.
        // pressed_ is cleared before follow_ runs, as that may replace the layout.
        const bool follow = l >= 0 && l == pressed_;
        pressed_ = -1;
        if (follow && follow_) follow_(layout_.links[static_cast<size_t>(l)]);
        return 1;
    }
    case FL_ENTER:
    case FL_MOVE:
        if (window())
            window()->cursor(link_at(Fl::event_x(), Fl::event_y()) >= 0 ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT);
        return 1;
    case FL_LEAVE:
        if (window()) window()->cursor(FL_CURSOR_DEFAULT);
        return 1;
    case FL_MOUSEWHEEL: scroll_to(top_ + Fl::event_dy() * 3 * metrics_.line_height); return 1;
    case FL_FOCUS:
        chosen_ = -1;
        // Shift+Tab into the view starts at the last link. The request counts for one focus change
        // and is then cleared.
        if (enter_from_end_ && !layout_.links.empty())
            choose_link(static_cast<int>(layout_.links.size()) - 1);
        enter_from_end_ = false;
        redraw();
        return 1;
    case FL_UNFOCUS:
        chosen_ = -1;
        enter_from_end_ = false;
        redraw();
        return 1;
    case FL_KEYBOARD: return Fl::focus() == this && key(Fl::event_key(), Fl::event_state()) ? 1 : 0;
    default: return Fl_Group::handle(event);
    }
}

} // namespace winsys
