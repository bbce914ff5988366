// What the dialog controls share: colours, labels with mnemonics, fonts, notices and groups.
#include "ctl_common.h"

#include <FL/Fl.H>
#include <FL/Fl_Input_.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "ctl_class.h"
#include "win_font.h"
#include "win_queue.h"
#include "win_table.h"

namespace winsys {
namespace {

// The label type's slot in FLTK's table; plain_label_type() must fill it before a widget uses it.
constexpr Fl_Labeltype kPlainLabel = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 4);

void draw_plain(const Fl_Label* l, int x, int y, int w, int h, Fl_Align align) {
    fl_font(l->font, l->size);
    fl_color(static_cast<Fl_Color>(l->color));
    // The final 0 turns off '@' symbols; measure_plain() passes it too, so that measured and drawn
    // text agree.
    fl_draw(l->value, x, y, w, h, align, l->image, 0);
}

void measure_plain(const Fl_Label* l, int& w, int& h) {
    fl_font(l->font, l->size);
    fl_measure(l->value, w, h, 0);
    if (l->image) {
        w += l->image->w();
        h = std::max(h, l->image->h());
    }
}

} // namespace

int control_px(int at13, int font_pixels) {
    // A length of 12 at a 26 pixel font gives 24; a length of 1 at 6 pixels rounds to 0 and is
    // raised to 1.
    return std::max(1, static_cast<int>(std::lround(at13 * font_pixels / 13.0)));
}

Fl_Labeltype plain_label_type() {
    // The static's initializer registers the type once, on the first call.
    static bool registered = [] {
        Fl::set_labeltype(kPlainLabel, draw_plain, measure_plain);
        return true;
    }();
    (void)registered;
    return kPlainLabel;
}

void apply_label_font(Fl_Widget& w, const ResolvedFont& font) {
    w.labelfont(static_cast<Fl_Font>(font.fl_font));
    w.labelsize(font.pixels);
    if (auto* in = dynamic_cast<Fl_Input_*>(&w)) {
        in->textfont(static_cast<Fl_Font>(font.fl_font));
        in->textsize(font.pixels);
    }
    w.redraw();
}

Fl_Widget* window_widget(HWIN win) {
    WinRec* r = table_find_own(win);
    return r ? r->widget : nullptr;
}

// Does nothing for an unknown window or one whose parent is the desktop.
void control_notify(HWIN ctl, uint16_t notice) {
    WinRec* r = table_find_own(ctl);
    if (!r || r->parent == HWIN_DESKTOP) return;
    // Id 5 with notice 2 arrives as 0x20005. The notice is widened before the shift, which could
    // otherwise overflow an int.
    hwin_send(r->parent, HM_CONTROL, static_cast<HwParam>(r->id) | static_cast<HwParam>(notice) << 16, ctl);
}

HwResult control_default_proc(HWIN ctl, HwMsg msg, HwParam p1, HwParam p2) {
    switch (msg) {
    case HM_ATTRCHANGED:
        if (WinRec* r = table_find_own(ctl)) {
            if (auto* view = dynamic_cast<ControlView*>(r->widget)) view->font_changed(font_of(*r));
        }
        return 0;
    case HM_PAINT:
    case HM_CLOSE: return 0; // controls draw themselves and never end a loop
    default: return hwin_default_proc(ctl, msg, p1, p2);
    }
}

// For children A (group start), B, C (group start), D, asking for B gives A and B, and asking for
// C or D gives C and D. Windows that are no controls are skipped and their group style ends
// nothing. Without a parent, or if ctl is not found among the controls, the result is ctl alone.
std::vector<HWIN> control_group(HWIN ctl) {
    WinRec* r = table_find_own(ctl);
    WinRec* p = r ? table_find_own(r->parent) : nullptr;
    if (!p) return {ctl};
    std::vector<HWIN> group;
    bool mine = false;
    for (HWIN c : p->children) {
        WinRec* cr = table_find_own(c);
        if (!cr || !is_control(*cr)) continue;
        if (cr->style & HW_WS_GROUP) {
            // Tested before mine is set for this child, so a ctl that itself starts a group does
            // not end the search.
            if (mine) break;
            group.clear();
        }
        group.push_back(c);
        if (c == ctl) mine = true;
    }
    return mine ? group : std::vector<HWIN>{ctl};
}

} // namespace winsys
