// A frame's least size: what the user may size it down to, by the manager or by the host's drag.
#include "win_frame_min.h"

#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <string>

#include "win_display.h"
#include "win_font.h"
#include "win_frame_layout.h"
#include "win_frame_metrics.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_x11.h"

namespace winsys {
namespace {

constexpr int kTitleChars = 6; // of the title, beside both buttons
constexpr int kTitleInset = 8; // the title bar keeps this much clear round its text

int average_width(WinRec& rec) {
    const ResolvedFont& f = font_of(rec);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return static_cast<int>(std::lround(fl_width(kLetters) / (sizeof kLetters - 1)));
}

WinRec* part(const WinRec& frame, uint16_t id) {
    return table_find_own(hwin_child_by_id(frame.handle, id));
}

} // namespace

FrameSize frame_least_size(WinRec& frame) {
    const int b = frame_border(frame), t = titlebar_height();
    WinRec* sys = part(frame, HW_ID_SYSMENU);
    WinRec* title = part(frame, HW_ID_TITLEBAR);
    WinRec* min = part(frame, HW_ID_MINBUTTON);
    int row_w = (sys ? t : 0) + (min ? t : 0);
    if (title) row_w += kTitleChars * average_width(*title) + kTitleInset;
    const int row_h = sys || title || min ? t : 0;
    int client_w = 0, client_h = 0;
    WinRec* client = part(frame, HW_ID_CLIENT);
    if (client && frame.frame && frame.frame->min_digits > 0 && frame.frame->min_lines > 0) {
        const ResolvedFont& f = font_of(*client);
        fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
        const std::string digits(static_cast<size_t>(frame.frame->min_digits), '0');
        client_w = static_cast<int>(std::ceil(fl_width(digits.c_str())));
        client_h = frame.frame->min_lines * fl_height();
    }
    FrameSize least{2 * b + std::max(row_w, client_w), 2 * b + row_h + client_h};
    if (frame.frame)
        least.w = std::max(least.w, frame.frame->min_cx), least.h = std::max(least.h, frame.frame->min_cy);
    // A huge font must not ask for more than there is.
    if (screen_width() > 0) least.w = std::min(least.w, screen_width());
    if (screen_height() > 0) least.h = std::min(least.h, screen_height());
    least.w = std::max(1, least.w), least.h = std::max(1, least.h);
    return least;
}

void frame_publish_size_range(Fl_Window& w) {
    WinRec* r = table_find_own(widget_handle(&w));
    // Without a sizing border the frame keeps the size it is given (FLTK fixes it on resize).
    if (!r || !r->frame || !(r->frame->flags & HW_FRAME_SIZEBORDER)) return;
    const FrameSize least = frame_least_size(*r);
    // Never above the size it has: a manager would resize it behind the program's back.
    w.size_range(std::min(least.w, w.w()), std::min(least.h, w.h()));
}

} // namespace winsys

using namespace winsys;

int hwin_frame_set_min_text(HWIN frame, int digits, int lines) {
    WinRec* r = table_find_own(frame);
    if (!r || !r->frame) return 0;
    constexpr int kMost = 256; // more is no minimum but a mistake
    r->frame->min_digits = std::clamp(digits, 0, kMost);
    r->frame->min_lines = std::clamp(lines, 0, kMost);
    if (Fl_Window* w = frame_window(*r)) frame_publish_size_range(*w);
    return 1;
}

int hwin_frame_query_min(HWIN frame, int32_t* cx, int32_t* cy) {
    WinRec* r = table_find_own(frame);
    if (!r || !r->frame || !on_ui_thread()) return 0;
    const FrameSize least = frame_least_size(*r);
    if (cx) *cx = least.w;
    if (cy) *cy = least.h;
    return 1;
}
