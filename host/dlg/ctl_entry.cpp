// Entry fields: one line of text kept in the window's text, with change, Enter and lost-focus
// notices.
#include <FL/Fl.H>
#include <FL/Fl_Input.H>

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
    explicit EntryField(const WinRec& rec) : Fl_Input(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)) {
        box(FL_DOWN_BOX);
        color(kFieldFace);
        readonly((rec.style & HW_ES_READONLY) ? 1 : 0);
        when(FL_WHEN_CHANGED);
        callback(on_change);
        value(rec.text.c_str());
    }

    int handle(int event) override {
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
