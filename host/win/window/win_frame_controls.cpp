// The frame's title bar and minimize button: child windows with reserved ids.
#include "win_frame_controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "win_font.h"
#include "win_frame_window.h"
#include "win_table.h"
#include "win_widget.h"

namespace winsys {
namespace {

// Draws the title bar and the minimize button and turns presses on them into actions of the frame.
// Neither widget keeps a copy of frame data: the bar reads the text from its parent's record at
// each draw and feeds the pointer to the frame window's FrameDrag, while the button posts a system
// command to its parent. The two class objects join these widgets to the default window procedure.
constexpr Fl_Color kTitleFace = 0x1C3C7800;
constexpr Fl_Color kTitleText = FL_WHITE;
// FLTK reads a colour whose low byte is zero as red, green and blue: here 192 each, a light grey.
constexpr Fl_Color kButtonFace = 0xC0C0C000;

FrameWindow* frame_window_of(Fl_Widget& w) {
    return dynamic_cast<FrameWindow*>(w.window());
}

// Draws the frame's text; pressing it moves the frame.
class TitleBar : public Fl_Widget {
  public:
    TitleBar(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) { clear_visible_focus(); }

    void draw() override {
        fl_rectf(x(), y(), w(), h(), kTitleFace);
        WinRec* rec = table_find_own(widget_handle(this));
        // The text belongs to the frame, but the font below is resolved from the bar's own record.
        WinRec* frame = rec ? table_find_own(rec->parent) : nullptr;
        if (!frame || frame->text.empty()) return;
        const ResolvedFont& f = font_of(*rec);
        fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
        fl_color(kTitleText);
        fl_draw(frame->text.c_str(), x() + 4, y(), w() - 8, h(), FL_ALIGN_CENTER | FL_ALIGN_CLIP, nullptr, 0);
    }

    int handle(int event) override {
        FrameWindow* f = frame_window_of(*this);
        if (!f) return 0;
        switch (event) {
        case FL_PUSH:
            // Refusing the other buttons here keeps them from starting a move.
            if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
            f->drag().begin_pointer(*f, 0);
            // Returning 1 for the press makes FLTK send the drags and the release here too, even
            // when the pointer leaves the bar.
            return 1;
        case FL_DRAG:
        case FL_RELEASE: f->drag().handle(*f, event); return 1;
        default: return 0;
        }
    }
};

class MinButton : public Fl_Button {
  public:
    MinButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {
        clear_visible_focus();
        box(FL_UP_BOX);
        down_box(FL_DOWN_BOX);
        color(kButtonFace);
        callback(on_press);
    }

    void draw() override {
        Fl_Button::draw();
        fl_color(active_r() ? FL_BLACK : FL_INACTIVE_COLOR);
        // Half the button wide, 2 pixels high on a 22-pixel button and growing with it.
        const int bar = w() / 2, thick = std::max(2, static_cast<int>(std::lround(h() * 2 / 22.0)));
        // On a 22 by 22 button the bar is 11 wide and 2 high, 5 from the left and 13 from the top;
        // at 44 high it is 4 thick.
        fl_rectf(x() + (w() - bar) / 2, y() + h() - h() / 3 - thick, bar, thick);
    }

  private:
    static void on_press(Fl_Widget* w, void*) {
        // Posted, not sent, so the frame acts on it from its queue and not inside this callback.
        if (HWIN frame = hwin_parent(widget_handle(w))) hwin_post(frame, HM_SYSCOMMAND, HW_SC_MINIMIZE, 0);
    }
};

Fl_Widget* make_titlebar(WinRec& r) {
    // The size is kept to at least 1; frame_layout sets the real place later.
    return new TitleBar(0, 0, std::max(1, r.cx), std::max(1, r.cy));
}
Fl_Widget* make_minbutton(WinRec& r) {
    return new MinButton(0, 0, std::max(1, r.cx), std::max(1, r.cy));
}

} // namespace

const WinClass& titlebar_class() {
    static const WinClass c{"#titlebar", hwin_default_proc, 0, 0, make_titlebar, false};
    return c;
}

const WinClass& minbutton_class() {
    static const WinClass c{"#minbutton", hwin_default_proc, 0, 0, make_minbutton, false};
    return c;
}

} // namespace winsys
