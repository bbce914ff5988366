// Entry fields: one line of text kept in the window's text, with change, Enter and lost-focus
// notices.
#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ctl_class.h"
#include "ctl_common.h"
#include "dlg_internal.h"
#include "win_font.h"
#include "win_table.h"

namespace winsys {
namespace {

class EntryField : public Fl_Input, public ControlView {
  public:
    explicit EntryField(const WinRec& rec)
        : Fl_Input(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)), right_((rec.style & HW_ES_RIGHT) != 0) {
        box(FL_DOWN_BOX);
        color(kFieldFace);
        readonly((rec.style & HW_ES_READONLY) ? 1 : 0);
        when(FL_WHEN_CHANGED);
        callback(on_change);
        value(rec.text.c_str());
    }

    // FLTK's input draws from the left. A right-aligned field draws its text as far right as
    // it goes while it fits, and hands the mouse to FLTK as if it stood at the left.
    void draw() override {
        const Fl_Boxtype b = box();
        const int X = x() + Fl::box_dx(b), Y = y() + Fl::box_dy(b), W = w() - Fl::box_dw(b),
                  H = h() - Fl::box_dh(b);
        if (damage() & FL_DAMAGE_ALL) draw_box(b, color());
        const int pad = right_pad();
        if (pad > 0) {
            fl_color(color());
            fl_rectf(X, Y, pad, H);
        }
        drawtext(X + pad, Y, W - pad, H);
    }

    int handle(int event) override {
        if (event == FL_PUSH || event == FL_DRAG || event == FL_RELEASE) {
            const int pad = right_pad();
            Fl::e_x -= pad;
            const int used = Fl_Input::handle(event);
            Fl::e_x += pad;
            return used;
        }
        if (event == FL_SHORTCUT) return 0; // the dialog's keys, not FLTK's label shortcuts
        // The dialog's keys came first: an Enter that reaches the field found no button to press.
        if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
            !(Fl::event_state() & (FL_ALT | FL_CTRL | FL_META))) {
            control_notify(widget_handle(this), HW_EN_ENTER);
            return 1;
        }
        int used = Fl_Input::handle(event);
        if (event == FL_FOCUS && used) control_focused(widget_handle(this));
        if (event == FL_UNFOCUS) control_notify(widget_handle(this), HW_EN_KILLFOCUS);
        return used;
    }

    void window_text_changed(const std::string& text) override {
        if (text != value()) value(text.c_str());
    }
    void font_changed(const ResolvedFont& font) override { apply_label_font(*this, font); }

  private:
    // How far a right-aligned text stands in from the left: the room it leaves, less the
    // small gap that FLTK keeps at the right; 0 for a left-aligned field or a text too long.
    int right_pad() {
        if (!right_) return 0;
        fl_font(textfont(), textsize());
        const int room = w() - Fl::box_dw(box()) - static_cast<int>(fl_width(value(), size())) - 6;
        return std::max(0, room);
    }

    bool right_;

    // The window's text follows the typing, so that reading it never asks the widget.
    static void on_change(Fl_Widget* w, void*) {
        HWIN h = widget_handle(w);
        WinRec* r = table_find_own(h);
        if (!r) return;
        r->text = static_cast<Fl_Input*>(w)->value();
        control_notify(h, HW_EN_CHANGE);
    }
};

HwResult entry_proc(HWIN ctl, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_ENTRY_SETLIMIT) {
        auto* e = control_widget<EntryField>(ctl);
        if (!e) return 0;
        e->maximum_size(static_cast<int>(std::min<HwParam>(p1, 0x7FFF)));
        return 1;
    }
    return control_default_proc(ctl, msg, p1, p2);
}

Fl_Widget* make_entry(WinRec& rec) {
    auto* w = new EntryField(rec);
    w->font_changed(font_of(rec));
    return w;
}

} // namespace

void entry_select_all(HWIN ctl) {
    if (auto* e = control_widget<EntryField>(ctl)) e->position(e->size(), 0);
}

const WinClass& entry_class() {
    static const WinClass c{"#entry", entry_proc, 0, 0, make_entry, false};
    return c;
}

} // namespace winsys
