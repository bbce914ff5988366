// Painting: begin and end, erasing, text at a baseline, invalidating, and font metrics.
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
constexpr Fl_Color kForeground = FL_BLACK;

int widget_left(Fl_Widget& w) {
    return w.as_window() ? 0 : w.x();
}

// An edge between pixel rows: host y (up, from the widget's bottom) to FLTK y.
int fl_edge_y(Fl_Widget& w, int host_y) {
    int top = w.as_window() ? 0 : w.y();
    return top + w.h() - host_y;
}

// The desktop has no window record: one of its own serves its drawing context, which measures
// with the default font (the font dialog offers the fonts of the screen it stands for).
WinRec& desktop_record() {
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
    rec->draw.painting = rec->draw.in_draw && rec->widget;
    if (update) {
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
    fl_rectf(widget_left(w) + rc->left, top, rc->right - rc->left, bottom - top, kBackground);
}

void hwin_draw_text(HDRAW draw, int32_t x, int32_t y, const char* text, int len) {
    if (!draw || !draw->painting || !text) return;
    Fl_Widget& w = *draw->rec->widget;
    const ResolvedFont& f = font_of(*draw->rec);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    fl_color(kForeground);
    fl_draw(text, len < 0 ? static_cast<int>(std::strlen(text)) : len, widget_left(w) + x, fl_edge_y(w, y));
}

int hwin_invalidate(HWIN win, int) {
    WinRec* rec = table_find_own(win);
    if (!rec) return 0;
    if (rec->widget) rec->widget->redraw(); // FLTK redraws a group's children with it
    return 1;
}

int hwin_update(HWIN win) {
    if (!table_find_own(win)) return 0;
    if (on_ui_thread()) Fl::flush();
    return 1;
}

HDRAW hwin_get_draw(HWIN win) {
    WinRec* rec = win == HWIN_DESKTOP ? &desktop_record() : table_find_own(win);
    if (!rec) return nullptr;
    rec->draw.measuring = true;
    return &rec->draw;
}

void hwin_release_draw(HDRAW draw) {
    if (draw) draw->measuring = false;
}

int hwin_font_metrics(HDRAW draw, HwFontMetrics* fm) {
    if (!draw || !fm) return 0;
    if (!require_ui_thread("cannot measure a font")) return 0;
    const ResolvedFont& f = font_of(*draw->rec);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    const int descent = fl_descent(), ascent = fl_height() - descent;
    double sum = 0;
    for (unsigned c = 'a'; c <= 'z'; ++c)
        sum += fl_width(c) + fl_width(c - 'a' + 'A');
    *fm = HwFontMetrics{};
    fm->max_ascender = ascent;
    fm->max_descender = descent;
    fm->max_baseline_extent = ascent + descent;
    fm->external_leading = 0; // Xft reports none
    fm->avg_char_width = static_cast<int32_t>(std::lround(sum / 52.0));
    fm->points = f.points;
    std::snprintf(fm->face, sizeof fm->face, "%s", f.face.c_str());
    return 1;
}

int32_t hwin_text_width(HDRAW draw, const char* text, int len) {
    if (!draw || !text) return 0;
    if (!require_ui_thread("cannot measure a text")) return 0;
    const ResolvedFont& f = font_of(*draw->rec);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    const int n = len < 0 ? static_cast<int>(std::strlen(text)) : len;
    return static_cast<int32_t>(std::ceil(fl_width(text, n)));
}
