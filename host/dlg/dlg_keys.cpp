// The keys a dialog handles itself: Tab order, Enter, Escape, mnemonics and arrows in a group.
#include <FL/Fl.H>

#include <algorithm>
#include <cctype>
#include <iterator>

#include "ctl_class.h"
#include "ctl_common.h"
#include "dlg_internal.h"
#include "win_table.h"

namespace winsys {
namespace {

void collect(HWIN dlg, std::vector<HWIN>& out) {
    WinRec* r = table_find_own(dlg);
    if (!r) return;
    std::vector<HWIN> children = r->children;
    for (HWIN c : children) {
        WinRec* cr = table_find_own(c);
        if (!cr) continue;
        if (is_control(*cr)) {
            // A notebook's row of tabs comes after the controls of the page on top of it.
            HWIN page = control_kind(c) == HW_CTL_NOTEBOOK ? notebook_top_window(c) : 0;
            if (WinRec* pr = page ? table_find_own(page) : nullptr; pr && pr->visible && dialog_state(page))
                collect(page, out);
            out.push_back(c);
        } else if (dialog_state(c) && cr->visible && !is_notebook_page(c)) {
            collect(c, out); // a page's controls come where the page does
        }
    }
}

bool pressable_kind(HWIN ctl) {
    const uint16_t kind = control_kind(ctl);
    return kind == HW_CTL_PUSHBUTTON || kind == HW_CTL_CHECKBOX || kind == HW_CTL_RADIO;
}

void focus_by_keyboard(HWIN ctl) {
    hwin_set_focus(ctl);
    if (control_kind(ctl) == HW_CTL_ENTRY) entry_select_all(ctl); // typing replaces what was there
}

bool is_tabstop(HWIN ctl, HWIN within = 0) {
    WinRec* r = table_find_own(ctl);
    return r && (r->style & HW_WS_TABSTOP) && dialog_can_focus(ctl, within);
}

// Going into a group of radio buttons lands on its checked one.
HWIN landing(HWIN ctl) {
    if (control_kind(ctl) != HW_CTL_RADIO) return ctl;
    for (HWIN g : control_group(ctl)) {
        if (control_kind(g) == HW_CTL_RADIO && dialog_can_focus(g) && hwin_send(g, HM_BTN_QUERYCHECK, 0, 0))
            return g;
    }
    return ctl;
}

// The control with the focus, when it is one of this dialog's.
HWIN focus_control(HWIN top) {
    for (HWIN h = hwin_query_focus(); h && h != HWIN_DESKTOP; h = hwin_parent(h)) {
        WinRec* r = table_find_own(h);
        if (r && is_control(*r)) return top_dialog_of(h) == top ? h : 0;
    }
    return 0;
}

void move_focus(HWIN top, HWIN from, int dir) {
    std::vector<HWIN> all = dialog_controls(top), stops;
    std::copy_if(all.begin(), all.end(), std::back_inserter(stops), [](HWIN c) { return is_tabstop(c); });
    if (stops.empty()) return;
    // Where `from` stands: itself, or the tab stop of its group (a radio button without one).
    auto it = std::find(stops.begin(), stops.end(), from);
    if (it == stops.end() && from) {
        std::vector<HWIN> group = control_group(from);
        it = std::find_if(stops.begin(), stops.end(),
                          [&](HWIN s) { return std::find(group.begin(), group.end(), s) != group.end(); });
    }
    const long at = it == stops.end() ? -1 : it - stops.begin();
    const long n = static_cast<long>(stops.size());
    long next = at < 0 ? (dir > 0 ? 0 : n - 1) : ((at + dir) % n + n) % n;
    focus_by_keyboard(landing(stops[static_cast<size_t>(next)]));
}

HWIN default_button(HWIN dlg) {
    WinRec* r = table_find_own(dlg);
    if (!r) return 0;
    for (HWIN c : r->children) {
        WinRec* cr = table_find_own(c);
        if (cr && control_kind(c) == HW_CTL_PUSHBUTTON && (cr->style & HW_BS_DEFAULT) && dialog_can_focus(c))
            return c;
    }
    return 0;
}

bool press_enter(HWIN top, HWIN focus) {
    if (focus && control_kind(focus) == HW_CTL_PUSHBUTTON) return control_press(focus);
    // The page with the focus first (on a notebook's tabs, the page on top), then the dialog.
    HWIN inner = focus ? dialog_of(focus) : top;
    if (HWIN page = focus && control_kind(focus) == HW_CTL_NOTEBOOK ? notebook_top_window(focus) : 0)
        inner = page;
    HWIN button = default_button(inner);
    if (!button && inner != top) button = default_button(top);
    return button && control_press(button);
}

bool press_mnemonic(HWIN top, char letter) {
    std::vector<HWIN> all = dialog_controls(top);
    for (size_t i = 0; i < all.size(); ++i) {
        WinRec* r = table_find_own(all[i]);
        if (!r || !dialog_can_focus(all[i]) || control_mnemonic(r->text) != letter) continue;
        switch (control_kind(all[i])) {
        case HW_CTL_STATIC:
        case HW_CTL_GROUPBOX:
            // A label's letter leads to the tab stop after it.
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (is_tabstop(all[j])) return hwin_set_focus(landing(all[j])) != 0;
            }
            return false;
        case HW_CTL_PUSHBUTTON: return control_press(all[i]);
        case HW_CTL_CHECKBOX:
        case HW_CTL_RADIO: hwin_set_focus(all[i]); return control_press(all[i]);
        default: return hwin_set_focus(all[i]) != 0;
        }
    }
    return false;
}

// Up and Left go back, Down and Right on, round the group of the focused button.
bool arrow_in_group(HWIN focus, int dir) {
    const uint16_t kind = control_kind(focus);
    if (!pressable_kind(focus)) return false;
    // Group boxes and labels share the group but take no focus.
    std::vector<HWIN> group = control_group(focus);
    std::erase_if(group, [&](HWIN g) { return g != focus && (!pressable_kind(g) || !dialog_can_focus(g)); });
    auto it = std::find(group.begin(), group.end(), focus);
    if (it == group.end() || group.size() < 2) return true;
    const long n = static_cast<long>(group.size());
    HWIN next = group[static_cast<size_t>((((it - group.begin()) + dir) % n + n) % n)];
    hwin_set_focus(next);
    if (kind == HW_CTL_RADIO && control_kind(next) == HW_CTL_RADIO) control_press(next);
    return true;
}

// The notebook that Ctrl+PageDown turns: the one whose tabs or page hold the focus, else the
// dialog's first.
HWIN notebook_for(HWIN top, HWIN focus) {
    if (focus && control_kind(focus) == HW_CTL_NOTEBOOK) return focus;
    HWIN first = 0;
    for (HWIN c : dialog_controls(top)) {
        if (control_kind(c) != HW_CTL_NOTEBOOK) continue;
        if (focus && dialog_of(focus) == notebook_top_window(c)) return c;
        if (!first) first = c;
    }
    return first;
}

// A turn from anywhere in the notebook; the focus goes to the new page's first tab stop.
bool turn_page(HWIN top, HWIN focus, int dir) {
    HWIN nb = notebook_for(top, focus);
    if (!nb || !dialog_can_focus(nb)) return false;
    if (notebook_step(nb, dir)) {
        HWIN page = notebook_top_window(nb);
        HWIN first = page ? dialog_first_tabstop(page) : 0;
        focus_by_keyboard(first ? first : nb);
    }
    return true;
}

} // namespace

std::vector<HWIN> dialog_controls(HWIN top) {
    std::vector<HWIN> out;
    collect(top, out);
    return out;
}

bool dialog_can_focus(HWIN ctl, HWIN within) {
    const HWIN top = within ? within : top_dialog_of(ctl);
    for (HWIN h = ctl; h && h != top; h = hwin_parent(h)) {
        WinRec* r = table_find_own(h);
        if (!r || !r->visible || !r->enabled) return false;
    }
    return top != 0;
}

HWIN dialog_first_tabstop(HWIN dlg) {
    for (HWIN c : dialog_controls(dlg)) {
        if (is_tabstop(c, dlg)) return landing(c);
    }
    return 0;
}

bool dialog_key(HWIN top) {
    const int key = Fl::event_key(), state = Fl::event_state();
    const bool alt = state & FL_ALT, ctrl = state & FL_CTRL, shift = state & FL_SHIFT;
    const HWIN focus = focus_control(top);
    if (ctrl) {
        if (!alt && !shift && key == 'c') return msgbox_copy(top);
        if (alt || shift || (key != FL_Page_Down && key != FL_Page_Up)) return false;
        return turn_page(top, focus, key == FL_Page_Down ? 1 : -1);
    }
    switch (key) {
    case FL_Tab:
        if (alt) return false;
        move_focus(top, focus, shift ? -1 : 1);
        return true;
    case FL_Enter:
    case FL_KP_Enter: return !alt && press_enter(top, focus);
    case FL_Escape:
        if (alt || shift) return false;
        hwin_post(top, HM_COMMAND, 2, HW_CMDSRC_ACCELERATOR);
        return true;
    case FL_Up:
    case FL_Left: return !alt && focus && arrow_in_group(focus, -1);
    case FL_Down:
    case FL_Right: return !alt && focus && arrow_in_group(focus, 1);
    default: break;
    }
    if (alt && key > 0 && key < 0x80 && std::isalnum(key))
        return press_mnemonic(top, static_cast<char>(std::tolower(key)));
    return false;
}

} // namespace winsys
