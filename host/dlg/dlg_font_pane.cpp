// The inside of the font dialog: the lists, the size field, the preview and the two buttons.
#include "dlg_font_pane.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "ctl_common.h"
#include "dlg_internal.h"
#include "win_dpi.h"
#include "win_font.h"
#include "win_table.h"

namespace winsys {
namespace {

constexpr const char* kSample = "AaBbYyZz 1,234,567";
// The window background that windows are erased with.
const Fl_Color kWindowBackground = FL_WHITE;

Fl_Color colour_of(uint32_t c) {
    // The system colour is a marker and not an RGB value, so it has to be caught before the bytes
    // are taken apart. Otherwise 0x336699 gives red 0x33, green 0x66 and blue 0x99; the top byte
    // is ignored.
    if (c == HW_SYSCLR_WINDOW) return kWindowBackground;
    return fl_rgb_color(static_cast<uchar>(c >> 16), static_cast<uchar>(c >> 8), static_cast<uchar>(c));
}

// The sizes of the parts, from the dialog font.
struct Metrics {
    // All in pixels. With a line of 16 and an average letter of 7, the gap is 8, the width 4 * 8 +
    // 182 + 168 + 63 = 445 and the height 40 + 36 + 148 + 64 + 24 = 312. Two of the five vertical
    // gaps lie between the preview and the buttons.
    int line, avg, gap, label_h, list_h, field_h, preview_h, button_w, button_h;
    int family_w, style_w, size_w;
    int width() const { return 4 * gap + family_w + style_w + size_w; }
    int height() const { return 5 * gap + 2 * label_h + list_h + preview_h + button_h; }
};

Metrics metrics_of(const ResolvedFont& f) {
    // The font must be made current first, since fl_height and fl_width measure whatever font is
    // current. The frame's size and the layout in resize both come from these figures, so a change
    // here moves both together.
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    Metrics m{};
    m.line = fl_height();
    m.avg = std::max(1, static_cast<int>(std::lround(fl_width("abcdefghijklmnopqrstuvwxyz") / 26)));
    m.gap = std::max(4, m.line / 2);
    m.label_h = m.line + 2;
    m.list_h = 9 * m.line + 4;
    m.field_h = m.line + 8;
    m.preview_h = 4 * m.line;
    m.button_h = m.line + m.line / 2;
    m.button_w = static_cast<int>(fl_width("Cancel")) + 3 * m.line;
    m.family_w = 26 * m.avg, m.style_w = 24 * m.avg, m.size_w = 9 * m.avg;
    return m;
}

// A label whose '&' marks the letter that leads to the control below it.
class Label : public Fl_Box {
  public:
    Label(const char* text, const ResolvedFont& f) : Fl_Box(0, 0, 10, 10, text) {
        // Without the flag the '&' would be drawn as it is. The letter itself is acted on in
        // FontPane::key, which has its own list of letters, so the two must be changed together.
        set_flag(SHORTCUT_LABEL);
        align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_BOTTOM);
        labelfont(static_cast<Fl_Font>(f.fl_font));
        labelsize(f.pixels);
    }
};

// A list that jumps to the first entry starting with what was typed into it.
class FontList : public Fl_Hold_Browser {
  public:
    explicit FontList(const ResolvedFont& f) : Fl_Hold_Browser(0, 0, 10, 10) {
        // Turns off FLTK's '@' formatting codes, so a name is shown exactly as it is spelt.
        format_char(0);
        has_scrollbar(VERTICAL);
        scrollbar_size(control_px(16, f.pixels)); // FLTK's 16 pixels, grown with the font
        textfont(static_cast<Fl_Font>(f.fl_font));
        textsize(f.pixels);
        when(FL_WHEN_CHANGED);
    }

    int handle(int event) override {
        // A click or a change of focus ends the name being typed, so the next letter starts a new
        // search.
        if (event == FL_FOCUS || event == FL_UNFOCUS || event == FL_PUSH) typed_.clear();
        if (event == FL_KEYBOARD && Fl::focus() == this) {
            const int k = Fl::event_key();
            // Refusing these keys lets FLTK offer them to the parent, where FontPane::key accepts,
            // cancels or moves on.
            if (k == FL_Enter || k == FL_KP_Enter || k == FL_Escape || k == FL_Tab) return 0; // the dialog's
            if (k == FL_BackSpace) {
                // Takes off one whole UTF-8 character: first the continuation bytes (10xxxxxx),
                // then the lead byte. For "é" (C3 A9) both bytes go. When nothing is left, the
                // selection stays where it is.
                while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80)
                    typed_.pop_back();
                if (!typed_.empty()) typed_.pop_back();
                if (!typed_.empty()) choose_prefix(typed_);
                return 1;
            }
            const char* text = Fl::event_text();
            // Keys with Ctrl, Alt or Meta are no part of a name; Alt+F has to get through to the
            // pane.
            if (!(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) && Fl::event_length() > 0 &&
                static_cast<unsigned char>(text[0]) >= 0x20) {
                // Typing on adds to the name sought; a letter that fits no name starts anew.
                std::string next = typed_ + text;
                // After "De", an "x" that makes no name with it is sought alone. It is remembered
                // even if it finds nothing, and the next letter is tried after it in the same way.
                if (!choose_prefix(next)) choose_prefix(next = text);
                typed_ = next;
                return 1;
            }
            if (Fl::event_length() > 0 || (k >= FL_Home && k <= FL_End)) typed_.clear(); // not Shift
            if ((k == FL_Down || k == FL_Up) && value() == 0 && size() > 0) {
                // With nothing chosen yet, Down starts at the top and Up at the bottom.
                choose(k == FL_Down ? 1 : size());
                // choose is silent, so the callback is made by hand for the pane to follow the new
                // line.
                do_callback();
                return 1;
            }
        }
        return Fl_Hold_Browser::handle(event);
    }

    // Selects the line without calling back.
    void choose(int line) {
        // Lines count from 1, so 0 or anything past the end clears the selection. The silence
        // matters to the pane: size_typed can mark a listed size without size_chosen rewriting the
        // field under the user's cursor.
        if (line < 1 || line > size()) {
            deselect();
            return;
        }
        value(line);
        make_visible(line);
    }

  private:
    bool choose_prefix(const std::string& prefix) {
        for (int i = 1; i <= size(); ++i) {
            if (strncasecmp(text(i), prefix.c_str(), prefix.size()) != 0) continue;
            // Calls back only when the line really changes, yet reports success for a line already
            // chosen, so typing further letters of the same name does not count as a miss.
            if (value() != i) {
                choose(i);
                do_callback();
            }
            return true;
        }
        return false;
    }

    std::string typed_;
};

class Preview : public Fl_Widget {
  public:
    Preview() : Fl_Widget(0, 0, 10, 10) { box(FL_DOWN_FRAME); }
    void set(bool shown, int font, int pixels, Fl_Color fg, Fl_Color bg) {
        shown_ = shown, font_ = font, pixels_ = pixels, fg_ = fg, bg_ = bg;
        note_.clear();
        redraw();
    }
    // In place of the sample: why there is none, in the dialog's own font.
    void say(const std::string& note, int font, int pixels) {
        shown_ = false, note_ = note, font_ = font, pixels_ = pixels, fg_ = FL_BLACK, bg_ = FL_WHITE;
        redraw();
    }
    void draw() override {
        fl_rectf(x(), y(), w(), h(), bg_);
        if (!note_.empty()) {
            fl_font(static_cast<Fl_Font>(font_), pixels_);
            fl_color(fg_);
            fl_draw(note_.c_str(), x() + 4, y(), w() - 8, h(),
                    FL_ALIGN_CENTER | FL_ALIGN_CLIP | FL_ALIGN_WRAP, nullptr, 0);
        } else if (shown_) {
            fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
            fl_font(static_cast<Fl_Font>(font_), pixels_);
            fl_color(fg_);
            const int base = y() + (h() + fl_height()) / 2 - fl_descent();
            fl_draw(kSample, x() + std::max(4, (w() - static_cast<int>(fl_width(kSample))) / 2), base);
            fl_pop_clip();
        }
        draw_box(box(), x(), y(), w(), h(), bg_);
    }

  private:
    bool shown_ = false;
    std::string note_;
    int font_ = 0, pixels_ = 13;
    Fl_Color fg_ = FL_BLACK, bg_ = FL_WHITE;
};

class FontPane : public Fl_Group {
  public:
    FontPane(const WinRec& rec, const ResolvedFont& font)
        : Fl_Group(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)), font_(font),
          family_label_("&Family", font_), style_label_("St&yle", font_), size_label_("&Size", font_),
          preview_label_("Preview", font_), families_(font_), faces_(font_), size_(0, 0, 10, 10),
          sizes_(font_), ok_(0, 0, 10, 10, "OK"), cancel_(0, 0, 10, 10, "Cancel") {
        // The group's constructor made it the current one, so the member widgets joined it as they
        // were built. Closing it here keeps widgets made later from becoming its children. Their
        // 10 by 10 sizes are placeholders until resize places them.
        end();
        box(FL_FLAT_BOX);
        color(kDialogFace);
        size_.textfont(static_cast<Fl_Font>(font_.fl_font));
        size_.textsize(font_.pixels);
        size_.when(FL_WHEN_CHANGED);
        for (Fl_Button* b : {static_cast<Fl_Button*>(&ok_), &cancel_}) {
            b->labelfont(static_cast<Fl_Font>(font_.fl_font));
            b->labelsize(font_.pixels);
            b->color(kDialogFace);
        }
        families_.callback([](Fl_Widget*, void* p) { static_cast<FontPane*>(p)->family_chosen(); }, this);
        faces_.callback([](Fl_Widget*, void* p) { static_cast<FontPane*>(p)->style_chosen(); }, this);
        sizes_.callback([](Fl_Widget*, void* p) { static_cast<FontPane*>(p)->size_chosen(); }, this);
        size_.callback([](Fl_Widget*, void* p) { static_cast<FontPane*>(p)->size_typed(); }, this);
        ok_.callback([](Fl_Widget*, void* p) { static_cast<FontPane*>(p)->finish(1); }, this);
        cancel_.callback([](Fl_Widget*, void* p) { static_cast<FontPane*>(p)->finish(0); }, this);
        // Goes through font_size_text so that the lines are spelt exactly as size_typed spells a
        // typed size when it compares them.
        for (double s : font_standard_sizes())
            sizes_.add(font_size_text(static_cast<uint32_t>(std::lround(s * 65536))).c_str());
    }

    void attach(FontDialogRun* run) {
        // The run is borrowed and must outlive its use by the pane. Its families must not be
        // reordered either: line i + 1 of the list stands for families[i].
        run_ = run;
        for (const FontFamily& f : run->families)
            families_.add(f.name.c_str());
        // Only what the request names is chosen at the start: an empty family chooses nothing.
        const HwFontDialog& fd = *run->request;
        if (fd.family && fd.family[0]) {
            for (size_t i = 0; i < run->families.size(); ++i) {
                if (strcasecmp(run->families[i].name.c_str(), fd.family) != 0) continue;
                for (const FontFace& f : run->families[i].faces)
                    if (strcasecmp(f.name.c_str(), fd.face) == 0) wanted_style_ = f.style;
                families_.choose(static_cast<int>(i) + 1);
                family_chosen();
                break;
            }
        }
        if (fd.points_fixed) {
            size_.value(font_size_text(fd.points_fixed).c_str());
            size_typed();
        }
        // Needed even when the request names nothing, as this is what disables OK at the start.
        update();
    }

    void focus_first() { families_.take_focus(); }
    void cancel() { finish(0); }

    int handle(int event) override {
        // The pane looks at keys before Fl_Group does, whose own navigation would otherwise take
        // Tab and the arrows.
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && key(event)) return 1;
        return Fl_Group::handle(event);
    }

    void resize(int X, int Y, int W, int H) override {
        // Skips Fl_Group::resize, which would scale the children in proportion; they are placed
        // from the font's metrics instead.
        Fl_Widget::resize(X, Y, W, H);
        const Metrics m = metrics_of(font_);
        int x = X + m.gap, y = Y + m.gap;
        family_label_.resize(x, y, m.family_w, m.label_h);
        families_.resize(x, y + m.label_h, m.family_w, m.list_h);
        x += m.family_w + m.gap;
        style_label_.resize(x, y, m.style_w, m.label_h);
        faces_.resize(x, y + m.label_h, m.style_w, m.list_h);
        x += m.style_w + m.gap;
        // The last column takes what is left of the width. The field, the 2 pixels and the
        // shortened list below add up to list_h, so all three lists end on the same line.
        const int size_w = std::max(1, X + W - m.gap - x);
        size_label_.resize(x, y, size_w, m.label_h);
        size_.resize(x, y + m.label_h, size_w, m.field_h);
        sizes_.resize(x, y + m.label_h + m.field_h + 2, size_w, std::max(1, m.list_h - m.field_h - 2));
        y += m.label_h + m.list_h + m.gap;
        preview_label_.resize(X + m.gap, y, W - 2 * m.gap, m.label_h);
        preview_.resize(X + m.gap, y + m.label_h, W - 2 * m.gap, m.preview_h);
        const int by = Y + H - m.gap - m.button_h;
        cancel_.resize(X + W - m.gap - m.button_w, by, m.button_w, m.button_h);
        ok_.resize(X + W - 2 * (m.gap + m.button_w), by, m.button_w, m.button_h);
    }

  private:
    // The family whose styles the style list shows, which the family list may have left already
    // when its callback runs.
    const FontFamily* family() const {
        return run_ && listed_ > 0 ? &run_->families[static_cast<size_t>(listed_ - 1)] : nullptr;
    }
    const FontFace* face() const {
        const FontFamily* f = family();
        const int line = faces_.value();
        return f && line > 0 && static_cast<size_t>(line) <= f->faces.size()
                   ? &f->faces[static_cast<size_t>(line - 1)]
                   : nullptr;
    }

    void style_chosen() {
        // Without a selected face the earlier wish is kept.
        if (const FontFace* f = face()) wanted_style_ = f->style;
        update();
    }

    // A new family takes the style the user chose last where it has one, else its plainest
    // face; the wish outlives the families without it that browsing passes on the way.
    void family_chosen() {
        faces_.clear();
        listed_ = families_.value();
        const FontFamily* f = family();
        if (!f) return update();
        size_t pick = font_plainest_face(*f);
        for (size_t i = 0; i < f->faces.size(); ++i) {
            faces_.add(f->faces[i].style.c_str());
            if (!wanted_style_.empty() && strcasecmp(f->faces[i].style.c_str(), wanted_style_.c_str()) == 0)
                pick = i;
        }
        // Choosing silently keeps style_chosen from running, so a stand-by pick does not replace
        // the wish: with "Bold" wanted, a family that has only "Regular" shows that, and the next
        // family with a Bold gets it.
        faces_.choose(static_cast<int>(pick) + 1);
        update();
    }

    void size_typed() {
        uint32_t fixed = 0;
        int line = 0;
        if (font_size_parse(size_.value(), &fixed)) {
            // Comparing the normalised text lets "10,50" find the line "10.5". A size that is not
            // listed, or no size at all, leaves line at 0 and clears the list's selection.
            const std::string text = font_size_text(fixed);
            for (int i = 1; i <= sizes_.size() && !line; ++i)
                if (text == sizes_.text(i)) line = i;
        }
        sizes_.choose(line);
        update();
    }

    void size_chosen() {
        // The field is what update and finish read, so a size from the list counts only once it is
        // copied there.
        if (sizes_.value() > 0) size_.value(sizes_.text(sizes_.value()));
        update();
    }

    void update() {
        uint32_t fixed = 0;
        const bool sized = font_size_parse(size_.value(), &fixed);
        const FontFace* f = face();
        if (sized && f)
            ok_.activate();
        else
            ok_.deactivate();
        if (!sized && size_.value()[0]) {
            // A size that is refused says which it would take.
            const std::string note = "Sizes from " + std::to_string(kFontMinPoints) + " to " +
                                     std::to_string(kFontMaxPoints) + " points";
            preview_.say(note, font_.fl_font, font_.pixels);
            return;
        }
        if (!f) {
            preview_.set(false, 0, 0, FL_BLACK, FL_WHITE);
            return;
        }
        // Shown as the program will draw it: the face resolved as a font attribute names it.
        const double points = sized ? fixed / 65536.0 : 10.0;
        const ResolvedFont r =
            font_resolve((std::to_string(std::max(1, static_cast<int>(points))) + "." + f->name).c_str());
        const int pixels = std::max(1, static_cast<int>(std::lround(points * display_dpi() / 72.0)));
        preview_.set(true, r.fl_font, pixels, colour_of(run_->request->fg), colour_of(run_->request->bg));
    }

    void finish(uint32_t result) {
        // The first answer stands; later ones are ignored. An incomplete choice returns without
        // setting done, so the dialog stays open. The pane does not close itself:
        // hdlg_font_dialog's loop sees done and destroys the frame.
        if (!run_ || run_->done) return;
        if (result == 1) {
            uint32_t fixed = 0;
            const FontFace* f = face();
            if (!f || !font_size_parse(size_.value(), &fixed)) return;
            run_->family = family()->name;
            run_->face = f->name;
            run_->points_fixed = fixed;
        }
        run_->result = result;
        run_->done = true;
    }

    // Tab and Shift+Tab go round the lists, the size field and the buttons.
    void cycle(int dir) {
        std::vector<Fl_Widget*> stops = {&families_, &faces_, &size_, &sizes_, &ok_, &cancel_};
        // A disabled OK cannot take the focus, so it is left out of the round.
        std::erase_if(stops, [](Fl_Widget* w) { return !w->active() || !w->visible(); });
        auto at =
            std::find_if(stops.begin(), stops.end(), [](Fl_Widget* w) { return w->contains(Fl::focus()); });
        const long n = static_cast<long>(stops.size());
        // With no stop focused, Tab starts before the first and Shift+Tab wraps to the last. The
        // double modulo keeps the index positive: from 0 going back among 6 stops, (-1 % 6 + 6) %
        // 6 = 5, which is Cancel.
        const long from = at == stops.end() ? (dir > 0 ? -1 : 0) : at - stops.begin();
        stops[static_cast<size_t>(((from + dir) % n + n) % n)]->take_focus();
    }

    bool key(int event) {
        const int k = Fl::event_key(), state = Fl::event_state();
        const bool mods = state & (FL_CTRL | FL_ALT | FL_META);
        if (k == FL_Escape && !mods && !(state & FL_SHIFT)) {
            finish(0);
            return true;
        }
        if ((k == FL_Enter || k == FL_KP_Enter) && !mods) {
            finish(Fl::focus() == &cancel_ ? 0 : 1); // nothing happens while the choice is incomplete
            return true;
        }
        // Escape and Enter are also taken as shortcuts; everything below answers to a plain key
        // event alone.
        if (event != FL_KEYBOARD) return false;
        if (k == FL_Tab && !mods) {
            cycle(state & FL_SHIFT ? -1 : 1);
            return true;
        }
        if ((state & FL_ALT) && !(state & (FL_CTRL | FL_META))) {
            Fl_Widget* to = nullptr;
            if (k == 'f') to = &families_;
            if (k == 'y') to = &faces_;
            if (k == 's') to = &size_;
            if (to) to->take_focus();
            return to != nullptr;
        }
        if (Fl::focus() == &size_ && (k == FL_Up || k == FL_Down) && !mods) {
            // Up and Down in the size field step through the listed sizes.
            const int line = std::clamp(sizes_.value() + (k == FL_Up ? -1 : 1), 1, sizes_.size());
            sizes_.choose(line);
            size_chosen();
            return true;
        }
        // Arrows stay with the control: FLTK would move the focus with them.
        return k == FL_Left || k == FL_Right || k == FL_Up || k == FL_Down;
    }

    FontDialogRun* run_ = nullptr;
    int listed_ = 0; // the line of the family whose styles are listed, 0 for none
    std::string wanted_style_;
    // Must stay declared above the labels and lists: members are built in this order, and those
    // read font_ in their constructors.
    ResolvedFont font_;
    Label family_label_, style_label_, size_label_, preview_label_;
    FontList families_, faces_;
    Fl_Input size_;
    FontList sizes_;
    Preview preview_;
    Fl_Return_Button ok_;
    Fl_Button cancel_;
};

FontPane* pane_of(HWIN client) {
    WinRec* r = table_find_own(client);
    return r ? dynamic_cast<FontPane*>(r->widget) : nullptr;
}

HwResult font_pane_proc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    switch (msg) {
    case HM_CREATE:
        // p1 is the create_data given to window_create, so this window can only be created with a
        // FontDialogRun.
        if (FontPane* pane = pane_of(win)) pane->attach(reinterpret_cast<FontDialogRun*>(p1));
        return 0;
    case HM_CLOSE:
        // Closing just records a cancel; the window stays until the dialog's loop has ended.
        if (FontPane* pane = pane_of(win)) pane->cancel();
        return 0;
    case HM_PAINT: return 0;
    default: return hwin_default_proc(win, msg, p1, p2);
    }
}

Fl_Widget* make_pane(WinRec& rec) {
    // The font is read once, here, so the frame must have its final font before the pane is
    // created.
    return new FontPane(rec, font_of(rec));
}

} // namespace

const WinClass& font_pane_class() {
    static const WinClass c{"#fontdialog", font_pane_proc, 0, 0, make_pane, false};
    return c;
}

void font_pane_focus(HWIN client) {
    if (FontPane* pane = pane_of(client)) pane->focus_first();
}

void font_pane_size(const ResolvedFont& font, int* cx, int* cy) {
    const Metrics m = metrics_of(font);
    *cx = m.width();
    *cy = m.height();
}

std::string font_pane_fitting_font(int cx, int cy) {
    FontAttribute want;
    font_attribute_parse(HW_DEFAULT_FONT, &want);
    const int least = dialog_least_points(want.points);
    // The least size is returned untried, even if it does not fit either. With a default of 10 and
    // a least of 8, sizes 10 and 9 are measured and 8 is the fallback. An empty result tells
    // create_dialog to leave the frame's font alone.
    for (int points = want.points; points > least; --points) {
        const std::string attr = std::to_string(points) + "." + want.face;
        const Metrics m = metrics_of(font_resolve(attr.c_str()));
        if (m.width() <= cx && m.height() <= cy) return points == want.points ? "" : attr;
    }
    return std::to_string(least) + "." + want.face;
}

} // namespace winsys
