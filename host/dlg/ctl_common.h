// What the dialog controls share: colours, labels with mnemonics, fonts, notices and groups.
#pragma once

#include <FL/Enumerations.H>

#include <string>
#include <string_view>
#include <vector>

#include "ctl_text.h"
#include "host/hdlg.h"
#include "win_types.h"
#include "win_widget.h"

class Fl_Widget;

namespace winsys {

constexpr Fl_Color kDialogFace = 0xDCDCDC00;
constexpr Fl_Color kDialogDark = 0x50505000;
constexpr Fl_Color kDialogLight = 0xF8F8F800;
constexpr Fl_Color kFieldFace = FL_WHITE;

// A length of the controls' drawing, given in pixels at the 13 pixels of the default font at
// 96 dpi, for a control whose font has `font_pixels`: parts grow with the text, never below 1.
int control_px(int at13, int font_pixels);

// A label type that draws text as it is: no '@' symbols, but the underlined mnemonic.
Fl_Labeltype plain_label_type();

// The widget side of a control: hears of its text and font.
class ControlView : public TextView {
  public:
    virtual void font_changed(const ResolvedFont& font) = 0;
};

// Sets a widget's label font; inputs get their text font too.
void apply_label_font(Fl_Widget& w, const ResolvedFont& font);

// HM_CONTROL to the control's dialog (its parent): id | notice << 16, the control window.
void control_notify(HWIN ctl, uint16_t notice);

// The handling every control class shares: font changes, no painting through messages.
HwResult control_default_proc(HWIN ctl, HwMsg msg, HwParam p1, HwParam p2);

// Controls of the same parent from one HW_WS_GROUP start to the next, in creation order.
std::vector<HWIN> control_group(HWIN ctl);

Fl_Widget* window_widget(HWIN win);
// The control's widget as the given type, null when it is not one.
template <class W> W* control_widget(HWIN ctl) {
    return dynamic_cast<W*>(window_widget(ctl));
}

} // namespace winsys
