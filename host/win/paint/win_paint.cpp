// Painting: begin and end, erasing, text, lines and rectangles, invalidating, and font metrics.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "win_display.h"
#include "win_font.h"
#include "win_table.h"

namespace winsys {
namespace {

// The window's default colours: white background, black text.
constexpr Fl_Color kBackground = FL_WHITE;
constexpr uint32_t kForeground = 0x000000;

// FLTK draws relative to the enclosing window: a widget that is itself a window starts at 0,
// another one at its own x.
int widget_left(Fl_Widget& w) {
    return w.as_window() ? 0 : w.x();
}

// An edge between pixel rows: host y (up, from the widget's bottom) to FLTK y.
int fl_edge_y(Fl_Widget& w, int host_y) {
    int top = w.as_window() ? 0 : w.y();
    // For a widget at y 50 that is 100 high, host y 0 gives 150, its bottom edge, and host y 100
    // gives 50, its top.
    return top + w.h() - host_y;
}

// The colour is 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
void use_color(uint32_t rgb) {
    fl_color(static_cast<uchar>(rgb >> 16), static_cast<uchar>(rgb >> 8), static_cast<uchar>(rgb));
}

// `painting` is set only when the record has a widget, so the drawing functions may dereference it
// after this check.
bool can_draw(HDRAW draw) {
    return draw && draw->painting;
}

// The desktop has no window record: one of its own serves its drawing context, which measures
// with the default font (the font dialog offers the fonts of the screen it stands for).
WinRec& desktop_record() {
    // Built once, on first use, and never freed, so the context handed out stays valid. `draw.rec`
    // must be set, as the measuring functions reach the font through it.
    static WinRec* desktop = [] {
        auto* d = new WinRec;
        d->handle = HWIN_DESKTOP;
        d->draw.rec = d;
        return d;
    }();
    return *desktop;
}

} // namespace
} // namespace winsys

using namespace winsys;

HDRAW hwin_begin_paint(HWIN win, HwRect* update) {
    WinRec* rec = table_find_own(win);
    if (!rec) return nullptr;
    // Outside FLTK's drawing, or without a widget, the caller still gets a context, but drawing
    // calls on it do nothing.
    rec->draw.painting = rec->draw.in_draw && rec->widget;
    // The context lives in the record and is reused, so colour and line settings from an earlier
    // paint are reset here.
    rec->draw.color = kForeground;
    rec->draw.line_width = 1;
    rec->draw.line_style = HW_LINE_SOLID;
    if (update) {
        // The update area is the whole window, not just the damaged part; without a widget the
        // size comes from the record.
        int cx = rec->widget ? rec->widget->w() : rec->cx, cy = rec->widget ? rec->widget->h() : rec->cy;
        *update = {0, 0, cx, cy};
    }
    return &rec->draw;
}

void hwin_end_paint(HDRAW draw) {
    if (draw) draw->painting = false;
}

void hwin_erase(HDRAW draw, const HwRect* rc) {
    if (!draw || !draw->painting || !rc) return;
    Fl_Widget& w = *draw->rec->widget;
    int top = fl_edge_y(w, rc->top), bottom = fl_edge_y(w, rc->bottom);
    // The background colour is used whatever hwin_set_color chose. In a window 100 high, a
    // rectangle from bottom 10 to top 30 runs from FLTK y 70 to 90, so its height is `bottom -
    // top`, 20.
    fl_rectf(widget_left(w) + rc->left, top, rc->right - rc->left, bottom - top, kBackground);
}

void hwin_draw_text(HDRAW draw, int32_t x, int32_t y, const char* text, int len) {
    if (!can_draw(draw) || !text) return;
    Fl_Widget& w = *draw->rec->widget;
    const ResolvedFont& f = font_of(*draw->rec);
    // FLTK has one current font for all drawing, so it is set before each text. The y passed to
    // fl_draw is the baseline.
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    use_color(draw->color);
    fl_draw(text, len < 0 ? static_cast<int>(std::strlen(text)) : len, widget_left(w) + x, fl_edge_y(w, y));
}

void hwin_set_color(HDRAW draw, uint32_t rgb) {
    if (draw) draw->color = rgb & 0xFFFFFFu;
}

void hwin_set_line(HDRAW draw, int32_t width, uint32_t style) {
    if (!draw) return;
    draw->line_width = width < 1 ? 1 : width;
    // An unknown style is taken as solid, just as a width below 1 becomes 1.
    draw->line_style = style == HW_LINE_DASHED ? HW_LINE_DASHED : HW_LINE_SOLID;
}

void hwin_fill_rect(HDRAW draw, const HwRect* rc) {
    // Empty and inverted rectangles draw nothing. Host y grows upwards, so `top` must be the
    // larger value.
    if (!can_draw(draw) || !rc || rc->right <= rc->left || rc->top <= rc->bottom) return;
    Fl_Widget& w = *draw->rec->widget;
    const int top = fl_edge_y(w, rc->top);
    use_color(draw->color);
    fl_rectf(widget_left(w) + rc->left, top, rc->right - rc->left, fl_edge_y(w, rc->bottom) - top);
}

void hwin_draw_lines(HDRAW draw, const HwPoint* points, int count) {
    if (!can_draw(draw) || !points || count < 1) return;
    Fl_Widget& w = *draw->rec->widget;
    const int left = widget_left(w);
    use_color(draw->color);
    // Width 0 is X's own one-pixel line, drawn the fastest; the dashes grow with the width.
    const int width = draw->line_width > 1 ? draw->line_width : 0;
    fl_line_style((draw->line_style == HW_LINE_DASHED ? FL_DASH : FL_SOLID) | FL_CAP_SQUARE, width);
    if (count == 1) {
        // A point names a pixel row, not an edge: in a window 100 high, host y 0 has its edge at
        // 100, and the row above that edge is 99, the last one visible.
        fl_point(left + points[0].x, fl_edge_y(w, points[0].y) - 1);
    } else {
        // The points form an open line; the last is not joined to the first.
        fl_begin_line();
        for (int i = 0; i < count; ++i)
            fl_vertex(left + points[i].x, fl_edge_y(w, points[i].y) - 1);
        fl_end_line();
    }
    fl_line_style(0); // FLTK's own drawing goes on with its default line
}

int hwin_invalidate(HWIN win, int) {
    WinRec* rec = table_find_own(win);
    if (!rec) return 0;
    if (rec->widget) rec->widget->redraw(); // FLTK redraws a group's children with it
    return 1;
}

int hwin_update(HWIN win) {
    if (!table_find_own(win)) return 0;
    // Draws what redraw() has marked now instead of at the next wait. Other threads skip this but
    // still get 1, which says that the window exists.
    if (on_ui_thread()) Fl::flush();
    return 1;
}

HDRAW hwin_get_draw(HWIN win) {
    WinRec* rec = win == HWIN_DESKTOP ? &desktop_record() : table_find_own(win);
    if (!rec) return nullptr;
    // `painting` is left alone, so outside a paint this context can measure but not draw.
    rec->draw.measuring = true;
    return &rec->draw;
}

void hwin_release_draw(HDRAW draw) {
    if (draw) draw->measuring = false;
}

int hwin_font_metrics(HDRAW draw, HwFontMetrics* fm) {
    if (!draw || !fm) return 0;
    // Checked before font_of, because resolving a font may already register a face with FLTK.
    if (!require_ui_thread("cannot measure a font")) return 0;
    const ResolvedFont& f = font_of(*draw->rec);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    const int descent = fl_descent(), ascent = fl_height() - descent;
    double sum = 0;
    // The average covers 26 small and 26 capital letters, hence the 52 below: a sum of 364 gives
    // 7. `c` is unsigned to select the fl_width overload for a character code.
    for (unsigned c = 'a'; c <= 'z'; ++c)
        sum += fl_width(c) + fl_width(c - 'a' + 'A');
    *fm = HwFontMetrics{};
    fm->max_ascender = ascent;
    fm->max_descender = descent;
    fm->max_baseline_extent = ascent + descent;
    fm->external_leading = 0; // Xft reports none
    fm->avg_char_width = static_cast<int32_t>(std::lround(sum / 52.0));
    // The size after clamping, in points; the extents above are in pixels.
    fm->points = f.points;
    // A longer face name is cut to the field and still ends in a NUL.
    std::snprintf(fm->face, sizeof fm->face, "%s", f.face.c_str());
    return 1;
}

int32_t hwin_text_width(HDRAW draw, const char* text, int len) {
    if (!draw || !text) return 0;
    if (!require_ui_thread("cannot measure a text")) return 0;
    const ResolvedFont& f = font_of(*draw->rec);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    const int n = len < 0 ? static_cast<int>(std::strlen(text)) : len;
    // Rounded up so that the text fits the width returned: 41.2 gives 42.
    return static_cast<int32_t>(std::ceil(fl_width(text, n)));
}
