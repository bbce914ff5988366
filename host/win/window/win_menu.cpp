// The frame's system menu: a button with a pull-down of standard and program items, and their
// text in FLTK's menu syntax.
#include "win_menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "win_font.h"
#include "win_table.h"
#include "win_widget.h"

namespace winsys {
namespace {

constexpr Fl_Color kButtonFace = 0xC0C0C000;
constexpr uintptr_t kSystemItem = 0x10000; // item data: a system command, else a program command

const MenuItem kStandardItems[] = {
    {"~Restore", HW_SC_RESTORE, false, true}, {"~Move", HW_SC_MOVE, false, true},
    {"~Size", HW_SC_SIZE, false, true},       {"Mi~nimize", HW_SC_MINIMIZE, false, true},
    {"Hi~de", HW_SC_HIDE, false, true},       {"", 0, true, false},
    {"~Close", HW_SC_CLOSE, false, true},
};

void on_item(Fl_Widget* w, void* data) {
    // FLTK has turned a check item's mark over as it was picked; the program sets it.
    const Fl_Menu_Item* picked = static_cast<Fl_Menu_*>(w)->mvalue();
    if (picked && (picked->flags & FL_MENU_TOGGLE)) const_cast<Fl_Menu_Item*>(picked)->flags ^= FL_MENU_VALUE;
    HWIN frame = hwin_parent(widget_handle(w));
    auto item = reinterpret_cast<uintptr_t>(data);
    if (item & kSystemItem)
        hwin_post(frame, HM_SYSCOMMAND, item & 0xFFFF, 0);
    else
        hwin_post(frame, HM_COMMAND, item, HW_CMDSRC_MENU);
}

class SysMenu : public Fl_Menu_Button {
  public:
    SysMenu(int x, int y, int w, int h) : Fl_Menu_Button(x, y, w, h) {
        clear_visible_focus();
        box(FL_UP_BOX);
        down_box(FL_DOWN_BOX);
        color(kButtonFace);
    }

    void draw() override {
        draw_box(pressed_ ? FL_DOWN_BOX : FL_UP_BOX, color());
        fl_color(active_r() ? FL_BLACK : FL_INACTIVE_COLOR);
        // Half the button wide, 3 pixels high on a 22-pixel button and growing with it.
        const int bar = w() / 2, thick = std::max(3, static_cast<int>(std::lround(h() * 3 / 22.0)));
        fl_rectf(x() + (w() - bar) / 2, y() + (h() - thick) / 2, bar, thick);
    }

    int handle(int event) override {
        if (event != FL_PUSH) return Fl_Menu_Button::handle(event);
        if (!menu() || !menu()->text) return 0;
        pressed_ = true, redraw();
        // The pull-down in the frame's font; FLTK sizes the boxes of its check items by its
        // normal size, which therefore follows the font while the pull-down is open.
        if (WinRec* r = table_find_own(widget_handle(this))) {
            const ResolvedFont& f = font_of(*r);
            textfont(static_cast<Fl_Font>(f.fl_font));
            textsize(f.pixels);
        }
        const Fl_Fontsize normal = FL_NORMAL_SIZE;
        FL_NORMAL_SIZE = std::max<Fl_Fontsize>(normal, textsize());
        Fl_Widget_Tracker alive(this);
        const Fl_Menu_Item* chosen = menu()->pulldown(x(), pulldown_y(), w(), h(), nullptr, this);
        FL_NORMAL_SIZE = normal;
        if (!alive.exists()) return 1;
        picked(chosen); // the item's callback
        if (alive.exists()) pressed_ = false, redraw();
        return 1;
    }

  private:
    // FLTK puts the pull-down below the button, or above it where only that fits; one that fits
    // neither way (a large font, a frame near the middle of a small screen) would run off the
    // screen's bottom, so it is raised to end there.
    int pulldown_y() const {
        const Fl_Window* win = window();
        if (!win) return y();
        fl_font(textfont(), textsize());
        int items = 0;
        for (const Fl_Menu_Item* m = menu(); m && m->text; m = m->next())
            ++items;
        const int tall = items * (fl_height() + 4) + 8; // FLTK's item height and its edges
        const int top = win->y_root() + y(), screen = Fl::h();
        if (top + h() + tall <= screen || top - tall >= 0) return y();
        return std::max(0, screen - tall) - win->y_root() - h();
    }

    bool pressed_ = false;
};

void rebuild(WinRec& r) {
    auto* m = static_cast<SysMenu*>(r.widget);
    if (!m) return;
    m->clear();
    int last = -1;
    for (const MenuItem& item : r.menu) {
        if (item.separator) {
            if (last >= 0) m->mode(last, m->mode(last) | FL_MENU_DIVIDER);
            continue;
        }
        uintptr_t data = item.command | (item.system ? kSystemItem : 0);
        const int flags = item.check ? FL_MENU_TOGGLE | (item.checked ? FL_MENU_VALUE : 0) : 0;
        last = m->add(menu_label_text(item.text).c_str(), 0, on_item, reinterpret_cast<void*>(data), flags);
    }
}

Fl_Widget* make_sysmenu(WinRec& r) {
    r.menu.assign(std::begin(kStandardItems), std::end(kStandardItems));
    auto* m = new SysMenu(0, 0, std::max(1, r.cx), std::max(1, r.cy));
    r.widget = m;
    rebuild(r);
    return m;
}

WinRec* sysmenu_rec(HWIN win) {
    WinRec* r = table_find_own(win);
    return r && r->cls == &sysmenu_class() ? r : nullptr;
}

} // namespace

const WinClass& sysmenu_class() {
    static const WinClass c{"#sysmenu", hwin_default_proc, 0, 0, make_sysmenu, false};
    return c;
}

std::string menu_label_text(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        switch (c) {
        case '~': out += '&'; break;
        case '&': out += "&&"; break;
        case '/':
        case '|':
        case '\\':
            out += '\\'; // FLTK would split a submenu or another item here
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

void sysmenu_set_items(HWIN sysmenu, std::vector<MenuItem> items) {
    if (WinRec* r = sysmenu_rec(sysmenu)) {
        r->menu = std::move(items);
        rebuild(*r);
    }
}

} // namespace winsys

using namespace winsys;

int hwin_menu_append(HWIN sysmenu, const char* text, uint16_t command) {
    WinRec* r = sysmenu_rec(sysmenu);
    if (!r) return 0;
    r->menu.push_back(text ? MenuItem{text, command, false, false} : MenuItem{"", 0, true, false});
    rebuild(*r);
    return 1;
}

int hwin_menu_append_check(HWIN sysmenu, const char* text, uint16_t command, int checked) {
    WinRec* r = sysmenu_rec(sysmenu);
    if (!r || !text) return 0;
    r->menu.push_back(MenuItem{text, command, false, false, true, checked != 0});
    rebuild(*r);
    return 1;
}

int hwin_menu_set_check(HWIN sysmenu, uint16_t command, int checked) {
    WinRec* r = sysmenu_rec(sysmenu);
    if (!r) return 0;
    int found = 0;
    for (MenuItem& item : r->menu)
        if (item.check && !item.system && item.command == command) item.checked = checked != 0, found = 1;
    if (found) rebuild(*r);
    return found;
}
