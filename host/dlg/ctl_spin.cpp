// Spin buttons: a number field between limits with up and down arrows, and an end-of-spin notice.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Repeat_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ctl_class.h"
#include "ctl_common.h"
#include "dlg_internal.h"
#include "win_font.h"
#include "win_table.h"

namespace winsys {
namespace {

// Lets the user change a whole number between two limits by arrow buttons, arrow keys or typing.
// SpinButton holds the value and limits; its field and two arrows keep a reference to it and send
// their steps to step(), which like typed text and HM_SPIN_SETVALUE ends in set(), where the value
// is clamped. show_value() then writes the number into the window record's text and redraws the
// field. Typed digits wait in the field until it loses the focus. Letting go of an arrow or arrow
// key sends one HW_SPN_ENDSPIN.
class SpinButton;

// The number itself: drawn aligned as the style asks; takes the focus and the arrow keys.
class ValueField : public Fl_Widget {
  public:
    ValueField(SpinButton& spin, bool right, bool editable)
        : Fl_Widget(0, 0, 1, 1), spin_(spin), right_(right), editable_(editable) {
        box(FL_DOWN_BOX);
        color(kFieldFace);
    }
    void draw() override;
    int handle(int event) override;
    std::string typed; // digits typed into an editable field, not yet taken

  private:
    SpinButton& spin_;
    bool right_, editable_;
};

// Steps while held, like FLTK's, and tells the spin button once when it is let go.
class ArrowButton : public Fl_Repeat_Button {
  public:
    ArrowButton(SpinButton& spin, int step) : Fl_Repeat_Button(0, 0, 1, 1), spin_(spin), step_(step) {
        // Keeps the arrows out of keyboard focus; a push gives it to the field instead.
        clear_visible_focus();
        box(FL_UP_BOX);
        down_box(FL_DOWN_BOX);
        color(kDialogFace);
        // In FLTK's symbol labels the digit after -1 points the arrow as on a numeric keypad: 8 is
        // up, 2 is down.
        label(step > 0 ? "@-18>" : "@-12>");
        labelsize(8);
        callback(on_step, this);
    }
    int handle(int event) override;

  private:
    static void on_step(Fl_Widget*, void* self);
    SpinButton& spin_;
    int step_;
    // Set by a left push only, so a release without one sends no notice.
    bool held_ = false;
};

class SpinButton : public Fl_Group, public ControlView {
  public:
    explicit SpinButton(const WinRec& rec)
        : Fl_Group(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)),
          field_(*this, (rec.style & HW_SPS_RIGHT) != 0, !(rec.style & HW_SPS_READONLY)), up_(*this, +1),
          down_(*this, -1) {
        end();
        add(field_);
        add(up_);
        add(down_);
        box(FL_NO_BOX);
        place();
    }
    ~SpinButton() override {
        // The parts are members: out of the group before it deletes its children.
        remove(down_);
        remove(up_);
        remove(field_);
    }

    void resize(int X, int Y, int W, int H) override {
        Fl_Widget::resize(X, Y, W, H);
        place();
    }

    void step(int by) { set(value_ + by); }
    // No wrap-around: past a limit the value stays at it.
    void set(long v) {
        long clamped = std::clamp<long>(v, lower_, upper_);
        if (clamped == value_) return;
        value_ = static_cast<int32_t>(clamped);
        show_value();
    }
    void set_limits(int32_t upper, int32_t lower) {
        upper_ = std::max(upper, lower), lower_ = std::min(upper, lower);
        value_ = std::clamp(value_, lower_, upper_);
        show_value();
    }
    int32_t value() const { return value_; }
    void end_spin() { control_notify(widget_handle(this), HW_SPN_ENDSPIN); }
    void focus_field() {
        if (field_.visible_focus()) field_.take_focus();
    }
    void took_focus() { control_focused(widget_handle(this)); }
    // What was typed becomes the value, held to the limits.
    void take_typed() {
        if (field_.typed.empty()) return;
        const long v = std::strtol(field_.typed.c_str(), nullptr, 10);
        field_.typed.clear();
        set(v);
        field_.redraw();
    }

    void window_text_changed(const std::string& text) override {
        // strtol stops at the first character that is no digit: "12abc" gives 12, and text with no
        // number gives 0, which set() then clamps.
        if (text != std::to_string(value_)) set(std::strtol(text.c_str(), nullptr, 10));
    }
    void font_changed(const ResolvedFont& font) override {
        apply_label_font(field_, font);
        font_pixels_ = font.pixels;
        for (ArrowButton* a : {&up_, &down_})
            a->labelsize(control_px(8, font_pixels_));
        place();
        redraw();
    }

  private:
    // The arrows' column: 16 pixels beside a 13-pixel font, growing with it.
    void place() {
        // A third of the width, kept between 8 and 16 pixels at a 13-pixel font: 30 wide gives 10,
        // 60 gives 16, 12 gives 8.
        int aw = std::min(control_px(16, font_pixels_), std::max(control_px(8, font_pixels_), w() / 3));
        field_.resize(x(), y(), w() - aw, h());
        up_.resize(x() + w() - aw, y(), aw, h() / 2);
        // Takes the odd pixel: a height of 21 splits into 10 and 11.
        down_.resize(x() + w() - aw, y() + h() / 2, aw, h() - h() / 2);
    }
    // The window's text is the number, so reading the item's text gives it too.
    void show_value() {
        if (WinRec* r = table_find_own(widget_handle(this))) r->text = std::to_string(value_);
        field_.redraw();
    }

    ValueField field_;
    ArrowButton up_, down_;
    int32_t lower_ = 0, upper_ = 100, value_ = 0;
    int font_pixels_ = 13;
};

void ValueField::draw() {
    draw_box(box(), active_r() ? color() : fl_inactive(color()));
    std::string text = !typed.empty() ? typed : std::to_string(spin_.value());
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    const int dx = Fl::box_dx(box()) + 3;
    fl_draw(text.c_str(), x() + dx, y(), w() - 2 * dx, h(),
            (right_ ? FL_ALIGN_RIGHT : FL_ALIGN_LEFT) | FL_ALIGN_CLIP, nullptr, 0);
    if (Fl::focus() == this) draw_focus(box(), x(), y(), w(), h());
}

int ValueField::handle(int event) {
    switch (event) {
    case FL_FOCUS:
        spin_.took_focus();
        redraw();
        return 1;
    case FL_UNFOCUS:
        spin_.take_typed();
        redraw();
        return 1;
    case FL_PUSH: take_focus(); return 1;
    case FL_KEYBOARD: {
        const int key = Fl::event_key();
        if (key == FL_Up || key == FL_Down) {
            spin_.step(key == FL_Up ? 1 : -1);
            return 1;
        }
        if (!editable_) return 0;
        const char* t = Fl::event_text();
        if (key == FL_BackSpace && !typed.empty()) {
            typed.pop_back();
        } else if (Fl::event_length() == 1 &&
                   ((t[0] >= '0' && t[0] <= '9') || (t[0] == '-' && typed.empty()))) {
            typed += t[0];
        } else {
            return 0;
        }
        redraw();
        return 1;
    }
    case FL_KEYUP:
        // Groups hand key releases round all their children: only the focused field is meant.
        if (Fl::focus() != this || (Fl::event_key() != FL_Up && Fl::event_key() != FL_Down)) return 0;
        spin_.end_spin();
        return 1;
    default: return 0;
    }
}

int ArrowButton::handle(int event) {
    if (event == FL_PUSH) {
        if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
        held_ = true;
        spin_.focus_field();
    }
    // The button handles the release first, stopping its repeat timer, so no step follows the
    // notice.
    int used = Fl_Repeat_Button::handle(event);
    if (event == FL_RELEASE && held_) {
        held_ = false;
        spin_.end_spin(); // once per release, however many steps the hold made
    }
    return used;
}

void ArrowButton::on_step(Fl_Widget*, void* self) {
    auto* a = static_cast<ArrowButton*>(self);
    a->spin_.step(a->step_);
}

HwResult spin_proc(HWIN ctl, HwMsg msg, HwParam p1, HwParam p2) {
    auto* s = control_widget<SpinButton>(ctl);
    // Keeps the low 32 bits and reads them as signed, so 0xFFFFFFFF arrives as -1.
    auto as_int = [](HwParam p) { return static_cast<int32_t>(static_cast<uint32_t>(p)); };
    switch (msg) {
    case HM_SPIN_SETLIMITS:
        if (!s) return 0;
        s->set_limits(as_int(p1), as_int(p2));
        return 1;
    case HM_SPIN_SETVALUE:
        if (!s) return 0;
        s->set(as_int(p1));
        return 1;
    case HM_SPIN_QUERYVALUE:
        if (!s || !p1) return 0;
        *reinterpret_cast<int32_t*>(p1) = s->value();
        return 1;
    default: return control_default_proc(ctl, msg, p1, p2);
    }
}

Fl_Widget* make_spin(WinRec& rec) {
    auto* w = new SpinButton(rec);
    w->font_changed(font_of(rec));
    w->window_text_changed(rec.text);
    // set() returns early when the number is unchanged: a text such as "abc" reads as 0, the
    // starting value, and would otherwise stay in the record.
    rec.text = std::to_string(w->value());
    return w;
}

} // namespace

void dialog_take_typed(HWIN top) {
    for (HWIN ctl : dialog_controls(top))
        if (auto* s = control_widget<SpinButton>(ctl)) s->take_typed();
}

const WinClass& spin_class() {
    static const WinClass c{"#spin", spin_proc, 0, 0, make_spin, false};
    return c;
}

} // namespace winsys
