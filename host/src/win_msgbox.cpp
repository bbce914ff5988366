// The message box: a modal window with a text and an OK button, run in the nested modal loop.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

#include "win_class.h"
#include "win_display.h"
#include "win_font.h"
#include "win_frame.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_window.h"

namespace winsys {
namespace {

constexpr int kMargin = 12;
constexpr int kButtonW = 80, kButtonH = 28;
constexpr int kMinTextW = 200, kMaxTextW = 480;

// Enter and the OK button close it, and so do Escape and the manager's close (the callback).
void close_box(Fl_Widget* w, void*) {
    Fl_Window* win = w->as_window() ? w->as_window() : w->window();
    if (win) win->hide();
}

Fl_Widget* make_msgbox(WinRec& r) {
    int w = std::max(1, r.cx), h = std::max(1, r.cy);
    auto* win = new Fl_Double_Window(r.x, screen_height() - (r.y + h), w, h);
    const ResolvedFont& f = font_of(r);
    auto* text = new Fl_Box(kMargin, kMargin, w - 2 * kMargin, h - 3 * kMargin - kButtonH);
    text->copy_label(r.text.c_str());
    text->labelfont(static_cast<Fl_Font>(f.fl_font));
    text->labelsize(f.pixels);
    text->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    text->box(FL_NO_BOX);
    auto* ok = new Fl_Return_Button((w - kButtonW) / 2, h - kMargin - kButtonH, kButtonW, kButtonH, "OK");
    ok->labelfont(static_cast<Fl_Font>(f.fl_font));
    ok->labelsize(f.pixels);
    ok->callback(close_box);
    win->end();
    win->callback(close_box);
    win->set_modal();
    return win;
}

// The size the text needs, wrapped between the narrowest and the widest box.
void box_size(const char* text, int* w, int* h) {
    ResolvedFont f = font_resolve(HW_DEFAULT_FONT);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    int tw = kMaxTextW, th = 0;
    fl_measure(text, tw, th, 0);
    tw = std::clamp(tw, kMinTextW, kMaxTextW);
    *w = tw + 2 * kMargin;
    *h = th + 3 * kMargin + kButtonH;
}

} // namespace

const WinClass& msgbox_class() {
    static const WinClass c{"#msgbox", hwin_default_proc, 0, 0, make_msgbox, true};
    return c;
}

} // namespace winsys

using namespace winsys;

int hwin_message_box(HWIN owner, const char* text, const char* title, uint32_t) {
    text = text ? text : "";
    title = title ? title : "";
    if (!on_ui_thread() || !current_queue()) {
        std::fprintf(stderr, "talmo: %s: %s\n", title, text); // nowhere to show it
        return HW_MBID_ERROR;
    }
    HWIN owner_frame = owner == HWIN_DESKTOP ? 0 : frame_of(owner);
    int w, h;
    box_size(text, &w, &h);
    int x = (screen_width() - w) / 2, y = (screen_height() - h) / 2;
    if (WinRec* of = table_find_own(owner_frame); of && of->widget) {
        HwPos pos;
        hwin_query_pos(owner_frame, &pos);
        x = pos.x + (pos.cx - w) / 2, y = pos.y + (pos.cy - h) / 2;
    }
    CreateArgs a;
    a.cls = &msgbox_class();
    a.text = text;
    a.x = x, a.y = y, a.cx = w, a.cy = h;
    a.owner = owner;
    a.frame = std::make_unique<FrameState>();
    a.frame->flags = HW_FRAME_DLGBORDER | HW_FRAME_NOTASKLIST;
    HWIN box = window_create(std::move(a));
    if (!box) return HW_MBID_ERROR;
    Fl_Window* win = frame_window(*table_find_own(box));
    win->copy_label(title); // also its X window name, by which it can be found
    if (owner_frame) hwin_enable(owner_frame, 0);
    win->show();
    modal_loop([&] { return !win->shown(); });
    if (owner_frame) hwin_enable(owner_frame, 1);
    hwin_destroy(box);
    return HW_MBID_OK;
}
