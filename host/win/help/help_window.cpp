// The help window: a frame of its own with the contents, the panel's text, Back and Close.
#include "help_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cmath>

#include "help_view.h"
#include "win_font.h"
#include "win_frame_layout.h"
#include "win_frame_mapped.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_window.h"
#include "win_x11.h"

namespace winsys {
namespace {

// Gives a help record its window on the first request and afterwards hides and shows that same
// window. The frame's client is a HelpPane, which gets the record through HM_CREATE and shows
// nothing before that. Requests, the contents list, followed links and Back all meet in
// HelpPane::show_panel, which keeps the history, the chosen title and the Back button in step.
// Keys go to the focused widget first, and what it declines comes up to the pane.
const Fl_Color kFace = 0xDCDCDC00;
constexpr int kMapChecks = 100;
constexpr double kMapCheckSeconds = 0.02;

// The child widgets are members and live as long as the pane, while the record is borrowed and
// must outlive its use here. The children start at 10 by 10 pixels and get their real places in
// resize.
class HelpPane : public Fl_Group {
  public:
    explicit HelpPane(const WinRec& rec)
        : Fl_Group(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)), contents_(0, 0, 10, 10),
          view_(0, 0, 10, 10), back_(0, 0, 10, 10, "&Back"), close_(0, 0, 10, 10, "Close") {
        end();
        box(FL_FLAT_BOX);
        color(kFace);
        clip_children(1);
        const ResolvedFont f = font_resolve(HW_DEFAULT_FONT);
        font_ = f.fl_font, size_ = f.pixels;
        contents_.format_char(0); // titles are shown as they are written
        contents_.has_scrollbar(Fl_Browser_::VERTICAL);
        contents_.textfont(static_cast<Fl_Font>(font_));
        contents_.textsize(size_);
        contents_.when(FL_WHEN_CHANGED);
        contents_.callback([](Fl_Widget*, void* self) { static_cast<HelpPane*>(self)->contents_chosen(); },
                           this);
        for (Fl_Button* b : {&back_, &close_}) {
            b->labelfont(static_cast<Fl_Font>(font_));
            b->labelsize(size_);
            b->box(FL_UP_BOX);
            b->color(kFace);
        }
        back_.callback([](Fl_Widget*, void* self) { static_cast<HelpPane*>(self)->back(); }, this);
        close_.callback([](Fl_Widget*, void* self) { static_cast<HelpPane*>(self)->close(); }, this);
        view_.on_follow([this](uint16_t panel) { show_panel(panel, true); });
    }

    void attach(HwHelpRec* help) {
        help_ = help;
        contents_.clear();
        fl_font(static_cast<Fl_Font>(font_), size_);
        contents_w_ = 0;
        // Titles are added in the order of library.panels. Both directions of the mapping between
        // list line and panel depend on that order.
        for (const hhelp_detail::Panel& p : help->library.panels) {
            contents_.add(p.title.c_str());
            contents_w_ = std::max(contents_w_, static_cast<int>(fl_width(p.title.c_str())));
        }
        // Room for the scroll bar and one line height of padding. The resize that follows puts the
        // new width to use even though the pane's own size is unchanged.
        contents_w_ += Fl::scrollbar_size() + fl_height();
        resize(x(), y(), w(), h());
    }

    // Shows the panel; `remember` keeps the one shown before for Back.
    void show_panel(uint16_t number, bool remember) {
        if (!help_) return;
        const hhelp_detail::Panel* p = help_->library.find(number);
        // An unknown number leaves the shown panel and the history as they were.
        if (!p) return;
        if (!remember)
            history_.clear();
        else if (current_ && current_ != number)
            history_.push_back(current_);
        current_ = number;
        view_.show_panel(p);
        const int line = static_cast<int>(help_->library.index.at(number)) + 1;
        contents_.value(line);
        contents_.make_visible(line);
        update_back();
    }

    void back() {
        if (history_.empty()) return;
        const uint16_t to = history_.back();
        history_.pop_back();
        // With 5 and 9 stored and 12 shown, Back takes off 9 and shows it, leaving 5. Passing true
        // for remember keeps that rest from being cleared.
        current_ = 0; // going back does not go on the history itself
        show_panel(to, true);
    }

    void close() {
        if (!help_ || !help_->frame) return;
        // The frame is hidden, not destroyed, so a later request finds it again. The focus goes
        // back just to a frame that is still visible.
        hwin_show(help_->frame, 0);
        if (back_to_ && hwin_is_visible(back_to_)) hwin_set_focus(back_to_);
    }

    void set_back_to(HWIN frame) { back_to_ = frame; }
    HelpView& view() { return view_; }

    int handle(int event) override {
        // The pane's own keys come before Fl_Group's handling, which would use Tab and the arrows
        // for its own navigation.
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && key(event)) return 1;
        return Fl_Group::handle(event);
    }

    void resize(int X, int Y, int W, int H) override {
        // As in the view, the group's proportional scaling is bypassed and each child is placed
        // below.
        Fl_Widget::resize(X, Y, W, H);
        fl_font(static_cast<Fl_Font>(font_), size_);
        const int line = fl_height(), gap = std::max(4, line / 2);
        const int bw = static_cast<int>(std::max(fl_width("Back"), fl_width("Close"))) + 3 * line;
        const int bh = line + line / 2;
        // The contents as wide as their longest title, but never more than half the window.
        const int list_w = std::max(1, std::min(std::max(contents_w_, 8 * line), W / 2));
        // Three gaps and the button row come off the height: 476 with lines of 17 has gaps of 8
        // and buttons of 25, leaving 427.
        const int body_h = std::max(1, H - 3 * gap - bh);
        contents_.resize(X + gap, Y + gap, std::max(1, list_w), body_h);
        view_.resize(X + 2 * gap + list_w, Y + gap, std::max(1, W - 3 * gap - list_w), body_h);
        const int by = Y + H - gap - bh;
        close_.resize(X + W - gap - bw, by, bw, bh);
        back_.resize(X + W - 2 * (gap + bw), by, bw, bh);
    }

  private:
    void contents_chosen() {
        const int line = contents_.value();
        // The value is 0 when no line is chosen, which must not become index -1.
        if (help_ && line > 0 && static_cast<size_t>(line) <= help_->library.panels.size())
            show_panel(help_->library.panels[static_cast<size_t>(line - 1)].number, true);
    }

    void update_back() {
        if (history_.empty())
            back_.deactivate();
        else
            back_.activate();
    }

    // Tab and Shift+Tab go round the contents, the text and the buttons.
    void cycle(int dir) {
        std::vector<Fl_Widget*> stops = {&contents_, &view_, &back_, &close_};
        // Back is inactive while the history is empty and is then skipped. The other stops are not
        // deactivated here, so the list is not empty and the modulo below has a divisor.
        std::erase_if(stops, [](Fl_Widget* w) { return !w->active() || !w->visible(); });
        auto at =
            std::find_if(stops.begin(), stops.end(), [](Fl_Widget* w) { return w->contains(Fl::focus()); });
        const long n = static_cast<long>(stops.size());
        // With the focus elsewhere, -1 makes a forward step land on the first stop, and 0 makes a
        // backward step land on the last. Adding n keeps the index from being negative: with three
        // stops, 0 - 1 gives 2.
        const long from = at == stops.end() ? (dir > 0 ? -1 : 0) : at - stops.begin();
        Fl_Widget* next = stops[static_cast<size_t>(((from + dir) % n + n) % n)];
        if (next == &view_ && dir < 0) view_.enter_from_end();
        next->take_focus();
    }

    void copy_text() {
        const std::string text = view_.shown_text();
        // The last argument 1 selects the clipboard rather than the primary selection.
        Fl::copy(text.c_str(), static_cast<int>(text.size()), 1);
    }

    bool key(int event) {
        const int k = Fl::event_key(), state = Fl::event_state();
        const bool mods = state & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
        // Escape is tested before the event type because it also works as a shortcut, when no
        // widget took the key; the keys below need a real keyboard event.
        if (k == FL_Escape && !mods) {
            close();
            return true;
        }
        if (event != FL_KEYBOARD) return false;
        if (k == FL_Tab && !(state & (FL_CTRL | FL_ALT | FL_META))) {
            cycle(state & FL_SHIFT ? -1 : 1);
            return true;
        }
        // The view declines keys with Alt, so Alt+Left arrives here even while the text has the
        // focus.
        if ((k == FL_Left && (state & FL_ALT)) || (k == FL_BackSpace && !mods)) {
            back();
            return true;
        }
        if ((state & FL_CTRL) && (k == 'c' || k == 'a')) {
            copy_text(); // the whole panel: there is no selection of parts
            return true;
        }
        if ((k == FL_Enter || k == FL_KP_Enter) && (Fl::focus() == &back_ || Fl::focus() == &close_)) {
            Fl::focus()->do_callback();
            return true;
        }
        // Arrows stay in the window: FLTK would move the focus with them.
        return k == FL_Left || k == FL_Right || k == FL_Up || k == FL_Down;
    }

    HwHelpRec* help_ = nullptr;
    int font_ = 0, size_ = 13;
    int contents_w_ = 0;
    Fl_Hold_Browser contents_;
    HelpView view_;
    Fl_Button back_, close_;
    std::vector<uint16_t> history_;
    uint16_t current_ = 0;
    HWIN back_to_ = 0;
};

HelpPane* pane_of(HWIN client) {
    WinRec* r = table_find_own(client);
    // The cast gives null for a window whose widget is not a HelpPane, so callers need just one
    // check.
    return r ? dynamic_cast<HelpPane*>(r->widget) : nullptr;
}

HelpPane* pane_of_frame(HWIN frame) {
    return pane_of(hwin_child_by_id(frame, HW_ID_CLIENT));
}

HwResult help_client_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    switch (msg) {
    case HM_CREATE:
        // p1 carries the record that make_window set as create_data.
        if (HelpPane* pane = pane_of(win)) pane->attach(reinterpret_cast<HwHelpRec*>(p1));
        return 0;
    case HM_CLOSE:
        // Closing by the frame takes the same path as the Close button and Escape: hide and return
        // the focus.
        if (HelpPane* pane = pane_of(win)) pane->close();
        return 0;
    case HM_HELP: // no help about help
    case HM_PAINT: return 0;
    default: return hwin_default_proc(win, msg, p1, p2);
    }
}

Fl_Widget* make_pane(WinRec& rec) {
    return new HelpPane(rec);
}

const WinClass& help_client_class() {
    // A static object, so the address stored in CreateArgs stays valid after make_window returns.
    static const WinClass c{"#helpwindow", help_client_proc, 0, 0, make_pane, false};
    return c;
}

void activate(HWIN frame) {
    WinRec* r = table_find_own(frame);
    if (Fl_Window* w = r ? frame_window(*r) : nullptr) x_activate(fl_xid(w));
}

// Wide enough for the contents and lines of some sixty characters, in the middle of the screen.
HWIN make_window(HwHelpRec& h) {
    const ResolvedFont f = font_resolve(HW_DEFAULT_FONT);
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    const int line = fl_height(), em = static_cast<int>(std::lround(fl_width("n")));
    // An "n" of 7 pixels gives a width of 630 and lines of 17 a height of 476, unless the screen
    // is smaller. On 1024 by 768 the frame then starts at 197, 146.
    const int cx = std::min(screen_width() - 2 * line, 90 * em),
              cy = std::min(screen_height() - 4 * line, 28 * line);
    const int x = std::max(0, (screen_width() - cx) / 2), y = std::max(0, (screen_height() - cy) / 2);
    const uint32_t flags = HW_FRAME_TITLEBAR | HW_FRAME_SYSMENU | HW_FRAME_SIZEBORDER | HW_FRAME_MINBUTTON;
    HWIN frame = hwin_frame_create(HWIN_DESKTOP, flags, h.title.c_str(), 0, x, y, cx, cy, 0, 0);
    if (!frame) return 0;
    CreateArgs a;
    a.parent = frame;
    a.cls = &help_client_class();
    a.style = HW_WS_VISIBLE;
    a.id = HW_ID_CLIENT;
    a.create_data = &h;
    if (!window_create(std::move(a))) {
        // A frame without its client is removed again, and the 0 lets the next request try afresh.
        hwin_destroy(frame);
        return 0;
    }
    return frame;
}

} // namespace

void help_window_show(HwHelpRec& h, uint16_t panel, HWIN back_to) {
    // The frame may have been destroyed elsewhere; its stale handle is dropped so that a new one
    // is made.
    if (h.frame && !hwin_is_window(h.frame)) h.frame = 0;
    if (!h.frame && !(h.frame = make_window(h))) return;
    HelpPane* pane = pane_of_frame(h.frame);
    if (!pane) return;
    // Read before the frame is shown below: a request while the window is visible keeps the
    // history, while reopening it starts an empty one.
    const bool shown = hwin_is_visible(h.frame);
    // The help window cannot be its own return target, since closing hides it.
    pane->set_back_to(back_to == h.frame ? 0 : back_to);
    pane->show_panel(panel, shown);
    hwin_show(h.frame, 1);
    pane->view().take_focus();
    frame_after_mapped(h.frame, 0.0, kMapCheckSeconds, kMapChecks, activate, nullptr);
}

void help_window_destroy(HwHelpRec& h) {
    if (h.frame && hwin_is_window(h.frame)) hwin_destroy(h.frame);
    h.frame = 0;
}

std::string help_window_text(const HwHelpRec& h) {
    // A hidden window still gives the text of its last panel.
    HelpPane* pane = h.frame ? pane_of_frame(h.frame) : nullptr;
    return pane ? pane->view().shown_text() : std::string();
}

} // namespace winsys
