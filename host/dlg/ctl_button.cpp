// Push buttons (default and help kinds), check boxes and radio buttons.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ctl_class.h"
#include "ctl_common.h"
#include "dlg_internal.h"
#include "win_font.h"
#include "win_table.h"

namespace winsys {
namespace {

// Turns pointer and keyboard input into clicks and reports them to the owning dialog. Left
// release, Space and control_press() all end in clicked(), which each kind overrides: push buttons
// post a command or help request to their parent, while check boxes and radio buttons change their
// state first and then send a notice. The widget's value() holds the check state for marks, but
// only the pressed look for push buttons. Window messages read and set the check state through
// check_proc, and the class records at the end tie each kind to its procedure and widget factory.
class Pressable {
  public:
    virtual ~Pressable() = default;
    virtual void clicked() = 0;
};

// The pointer and Space for every kind: a press arms the control, a release inside it clicks.
// FLTK's own shortcut matching stays out: the dialog handles mnemonics and Enter itself.
template <class Base> class Clickable : public Base, public ControlView, public Pressable {
  public:
    // FLTK widgets get at least one pixel each way, even for an empty window. The style bits are
    // copied here, so a later change to the record's style does not reach style_.
    explicit Clickable(const WinRec& rec)
        : Base(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)), style_(rec.style) {
        this->labeltype(plain_label_type());
        this->set_flag(Fl_Widget::SHORTCUT_LABEL);
        this->box(FL_NO_BOX); // draw() lays the face: a disabled control greys its text, not its ground
        this->color(kDialogFace);
        // Notices are sent from clicked(), not through FLTK's callback.
        this->when(FL_WHEN_NEVER);
        window_text_changed(rec.text);
    }

    void draw() override {
        fl_rectf(this->x(), this->y(), this->w(), this->h(), kDialogFace);
        Base::draw();
    }

    // Base::handle() is not called, so FLTK's own button behaviour never changes value().
    // Returning 1 for the press makes FLTK send the following drags and the release here too.
    int handle(int event) override {
        switch (event) {
        case FL_PUSH:
            if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
            if (!(style_ & HW_BS_NOPOINTERFOCUS) && Fl::visible_focus()) this->take_focus();
            armed_ = true;
            show_pressed(true);
            return 1;
        case FL_DRAG:
            // Leaving the control only lifts the pressed look; armed_ stays set, so coming back
            // presses it again.
            if (armed_) show_pressed(Fl::event_inside(this));
            return 1;
        case FL_RELEASE:
            if (!armed_) return 0;
            // The pressed state is cleared before clicked(), so whatever the click sets off finds
            // the control at rest. Nothing here touches the widget afterwards.
            armed_ = false;
            show_pressed(false);
            if (Fl::event_inside(this)) clicked();
            return 1;
        case FL_KEYBOARD:
            if (Fl::focus() != this || Fl::event_key() != ' ' ||
                (Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)))
                return 0;
            clicked();
            return 1;
        case FL_FOCUS:
        case FL_UNFOCUS:
            // Returning 0 refuses the focus when visible focus is switched off. Gain and loss both
            // redraw, because draw() shows the focus frame according to Fl::focus().
            if (!Fl::visible_focus()) return 0;
            if (event == FL_FOCUS) control_focused(handle_of());
            this->redraw();
            return 1;
        case FL_ENTER:
        case FL_LEAVE: return 1;
        default: return 0;
        }
    }

    void window_text_changed(const std::string& text) override {
        // copy_label() keeps its own copy, as the converted string lives only for this statement.
        this->copy_label(control_label(text).c_str());
        this->redraw();
    }
    void font_changed(const ResolvedFont& font) override { apply_label_font(*this, font); }

  protected:
    // Empty for check boxes and radio buttons: their value() is the check state, which a mere
    // press must not alter.
    virtual void show_pressed(bool) {}
    HWIN handle_of() const { return widget_handle(this); }
    uint32_t style_;

  private:
    // True from a left press until its release, wherever the pointer goes in between.
    bool armed_ = false;
};

constexpr Fl_Color kDefaultRim = FL_BLACK;

class PushButton : public Clickable<Fl_Button> {
  public:
    explicit PushButton(const WinRec& rec) : Clickable(rec) {
        align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    }

    void draw() override {
        int X = x(), Y = y(), W = w(), H = h();
        fl_rectf(X, Y, W, H, kDialogFace);
        if (style_ & HW_BS_DEFAULT) {
            // The default button wears a dark rim: Enter chooses it.
            fl_color(active_r() ? kDefaultRim : fl_inactive(kDefaultRim));
            fl_rect(X, Y, W, H);
            X += 1, Y += 1, W -= 2, H -= 2;
        }
        // With the default rim, an 80 by 24 button has a 78 by 22 face, one pixel in from each
        // edge. The label moves one pixel right and down while pressed.
        draw_box(value() ? FL_DOWN_BOX : FL_UP_BOX, X, Y, W, H, kDialogFace);
        int shift = value() ? 1 : 0;
        draw_label(X + 3 + shift, Y + 2 + shift, W - 6, H - 4);
        if (Fl::focus() == this) draw_focus(FL_UP_BOX, X + 1, Y + 1, W - 2, H - 2);
    }

    void clicked() override {
        WinRec* r = table_find_own(handle_of());
        if (!r) return;
        // Digits typed into a spin button become its value before the command is posted: 250 typed
        // under an upper limit of 100 arrives as 100. The record is looked up again after this
        // call, and the click is dropped if the control has gone.
        dialog_take_typed(top_dialog_of(r->handle));
        if (!(r = table_find_own(handle_of()))) return;
        // Help buttons ask for help instead of commanding.
        if (style_ & HW_BS_HELP)
            hwin_post(r->parent, HM_HELP, r->id, HW_CMDSRC_PUSHBUTTON);
        else
            hwin_post(r->parent, HM_COMMAND, r->id, HW_CMDSRC_PUSHBUTTON);
    }

  private:
    void show_pressed(bool down) override { value(down ? 1 : 0); }
};

// Declared ahead because RadioButton::clicked() calls it, while its body needs the complete
// RadioButton type.
void set_radio(HWIN ctl, bool on);

// The box or circle of a check box or radio button at the left, its label after it, drawn at
// the size of the label's font: the mark stays inside its box at any resolution.
template <class Base> class Marked : public Clickable<Base> {
  public:
    using Clickable<Base>::Clickable;

    void draw() override {
        const int fp = this->labelsize();
        const int side = control_px(12, fp), line = control_px(1, fp), inset = control_px(2, fp);
        const int X = this->x() + inset, Y = this->y() + (this->h() - side) / 2;
        fl_rectf(this->x(), this->y(), this->w(), this->h(), kDialogFace);
        const bool on = this->active_r();
        draw_mark(X, Y, side, line, on);
        // With a 13-pixel font the inset is 2, the mark 12 and the gap 3, so the label starts 17
        // pixels from the left edge.
        const int label_x = X + side + control_px(3, fp);
        this->draw_label(label_x, this->y(), std::max(1, this->x() + this->w() - label_x), this->h());
        if (Fl::focus() == this) this->draw_focus();
    }

  protected:
    virtual void draw_mark(int X, int Y, int side, int line, bool active) = 0;
    static Fl_Color ink(bool active) {
        return active ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR);
    }
};

class CheckBox : public Marked<Fl_Check_Button> {
  public:
    using Marked::Marked;
    void clicked() override {
        // Toggled before the notice, so a dialog that queries the check on hearing it gets the new
        // state.
        value(!value());
        control_notify(handle_of(), HW_BN_CLICKED);
    }

  private:
    void draw_mark(int X, int Y, int side, int line, bool active) override {
        fl_rectf(X, Y, side, side, active ? kFieldFace : kDialogFace);
        fl_color(active ? kDialogDark : fl_inactive(kDialogDark));
        for (int i = 0; i < line; ++i)
            fl_rect(X + i, Y + i, side - 2 * i, side - 2 * i);
        if (!value()) return;
        // A tick from the left middle down to a third of the way across, then up to the top
        // right, kept a line's width and a gap away from the edges.
        const int in = 2 * line + 1, s = side - 2 * in;
        fl_color(ink(active));
        fl_line_style(FL_SOLID | FL_CAP_ROUND | FL_JOIN_ROUND, std::max(2, 2 * line));
        const int x0 = X + in, y0 = Y + in;
        fl_begin_line();
        fl_vertex(x0, y0 + s / 2);
        fl_vertex(x0 + s / 3, y0 + s - 1);
        fl_vertex(x0 + s - 1, y0);
        fl_end_line();
        // Restores the default line style; otherwise later drawing would inherit the thick round
        // pen.
        fl_line_style(0);
    }
};

class RadioButton : public Marked<Fl_Round_Button> {
  public:
    using Marked::Marked;
    void clicked() override {
        // A click on the checked button is a click too: the dialog hears of every one.
        set_radio(handle_of(), true);
        control_notify(handle_of(), HW_BN_CLICKED);
    }

  private:
    void draw_mark(int X, int Y, int side, int line, bool active) override {
        fl_color(active ? kFieldFace : kDialogFace);
        fl_pie(X, Y, side, side, 0, 360);
        fl_color(active ? kDialogDark : fl_inactive(kDialogDark));
        fl_line_style(FL_SOLID, line);
        // An arc's stroke straddles its path, so the path is drawn in by about half the line
        // width.
        fl_arc(X + line / 2, Y + line / 2, side - line, side - line, 0, 360);
        fl_line_style(0);
        if (!value()) return;
        // The dot gets the same parity as the side, so the margins are equal whole pixels: side 12
        // gives dot 6 and margin 3, side 13 gives dot 7 and margin 3.
        const int dot = std::max(2, side / 2 - (side / 2) % 2 + side % 2);
        fl_color(ink(active));
        fl_pie(X + (side - dot) / 2, Y + (side - dot) / 2, dot, dot, 0, 360);
    }
};

// Checking clears the other radio buttons of the group and skips controls of other kinds in it.
// Unchecking touches this one alone, so a group may end up with none checked. No notice goes out
// from here.
void set_radio(HWIN ctl, bool on) {
    auto* self = control_widget<RadioButton>(ctl);
    if (!self) return;
    if (on) {
        for (HWIN other : control_group(ctl)) {
            if (auto* r = other != ctl ? control_widget<RadioButton>(other) : nullptr) r->value(0);
        }
    }
    self->value(on ? 1 : 0);
}

HwResult check_proc(HWIN ctl, HwMsg msg, HwParam p1, HwParam p2) {
    // Fl_Light_Button is the FLTK base of both the check and the round button, so one procedure
    // serves both kinds.
    auto* b = control_widget<Fl_Light_Button>(ctl);
    switch (msg) {
    case HM_BTN_QUERYCHECK: return b && b->value() ? 1 : 0;
    case HM_BTN_SETCHECK:
        if (!b) return 0;
        if (control_widget<RadioButton>(ctl))
            set_radio(ctl, p1 != 0);
        else
            b->value(p1 != 0 ? 1 : 0);
        return 1;
    default: return control_default_proc(ctl, msg, p1, p2);
    }
}

template <class W> Fl_Widget* make(WinRec& rec) {
    auto* w = new W(rec);
    // The constructor sets the label text but no font; mark sizes are derived from the label size,
    // so the font is set before the widget is handed out.
    w->font_changed(font_of(rec));
    return w;
}

} // namespace

bool control_press(HWIN ctl) {
    WinRec* r = table_find_own(ctl);
    // Pressable is a side base of the widgets, reached by a cross cast that yields null for other
    // kinds.
    auto* p = r && r->enabled ? dynamic_cast<Pressable*>(r->widget) : nullptr;
    if (!p) return false;
    p->clicked();
    return true;
}

const WinClass& pushbutton_class() {
    static const WinClass c{"#button", control_default_proc, 0, 0, make<PushButton>, false};
    return c;
}

const WinClass& checkbox_class() {
    static const WinClass c{"#checkbox", check_proc, 0, 0, make<CheckBox>, false};
    return c;
}

const WinClass& radio_class() {
    static const WinClass c{"#radio", check_proc, 0, 0, make<RadioButton>, false};
    return c;
}

} // namespace winsys
