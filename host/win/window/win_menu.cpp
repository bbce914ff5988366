// The frame's system menu: a button with a pull-down of standard and program items, and their
// text in FLTK's menu syntax.
#include "win_menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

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
        if (event == FL_PUSH) pressed_ = true, redraw();
        int used = Fl_Menu_Button::handle(event); // the pull-down runs inside
        if (event == FL_PUSH) pressed_ = false, redraw();
        return used;
    }

  private:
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
        last = m->add(menu_label_text(item.text).c_str(), 0, on_item, reinterpret_cast<void*>(data), 0);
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
