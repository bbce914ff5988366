// Static controls: text (one line, or wrapped over several), the program's icon, group boxes.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ctl_class.h"
#include "ctl_common.h"
#include "win_font.h"

namespace winsys {
namespace {

// Draws the controls that only show something: text, an icon from the program's resources, or a
// frame with a title. make_static picks StaticIcon or StaticText by HW_SS_ICON, and make_groupbox
// makes a GroupBox; each constructor reads the window record's text, then with_font passes on the
// window's font. Later changes come in through window_text_changed and font_changed, which redo
// the label or reload the icon.
class StaticText : public Fl_Box, public ControlView {
  public:
    StaticText(const WinRec& rec) : Fl_Box(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)) {
        box(FL_FLAT_BOX);
        color(kDialogFace);
        labeltype(plain_label_type());
        // Tells FLTK that the '&' which control_label puts in marks a mnemonic and is no character
        // to show.
        set_flag(SHORTCUT_LABEL);
        Fl_Align a = FL_ALIGN_INSIDE | FL_ALIGN_CLIP;
        align((rec.style & HW_SS_WORDBREAK) ? a | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP : a | FL_ALIGN_LEFT);
        window_text_changed(rec.text);
    }
    void window_text_changed(const std::string& text) override {
        copy_label(control_label(text).c_str());
        redraw();
    }
    void font_changed(const ResolvedFont& font) override { apply_label_font(*this, font); }
};

// Shows icon "#id" of the program's resources, centred: at 32 pixels beside a 13-pixel font,
// from the size of the icon nearest to that as the font grows.
class StaticIcon : public Fl_Box, public ControlView {
  public:
    StaticIcon(const WinRec& rec) : Fl_Box(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)) {
        box(FL_FLAT_BOX);
        color(kDialogFace);
        align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
        window_text_changed(rec.text);
    }
    void window_text_changed(const std::string& text) override {
        // "#12" gives 12; text without the leading '#' gives -1, the same as before any text was
        // set.
        id_ = text.size() > 1 && text[0] == '#' ? std::strtol(text.c_str() + 1, nullptr, 10) : -1;
        load();
    }
    void font_changed(const ResolvedFont& font) override {
        font_pixels_ = font.pixels;
        load();
    }

  private:
    void load() {
        // The box keeps a bare pointer to its image, so that is cleared before the images are
        // freed.
        image(nullptr);
        pixmap_.reset();
        rgb_.reset();
        const HwResources* res = hwin_program_resources();
        const int want = control_px(32, font_pixels_);
        // The rendering whose size is nearest, the drawn 32-pixel one among them.
        const HwIconImage* best = nullptr;
        int best_off = 1 << 30;
        // Starts from the drawn icon's distance, which a rendering must beat strictly. Wanting 64
        // with a drawn icon of 32, the start is 32; a 48-pixel rendering (16 off) wins, then a
        // 64-pixel one (0 off). Wanting 32, none can beat 0 and the drawn icon stays.
        for (size_t i = 0; res && i < res->icon_count; ++i)
            if (res->icons[i].id == id_) best_off = std::abs(res->icons[i].width - want);
        for (size_t i = 0; res && i < res->icon_image_count; ++i) {
            const HwIconImage& m = res->icon_images[i];
            if (m.id != id_ || !m.rgba || std::abs(m.width - want) >= best_off) continue;
            best = &m, best_off = std::abs(m.width - want);
        }
        if (best) {
            // Fl_RGB_Image does not copy the pixels, so the resource data must outlive it. Depth 4
            // is RGBA.
            rgb_ = std::make_unique<Fl_RGB_Image>(best->rgba, best->width, best->height, 4);
            image(rgb_.get());
        } else {
            for (size_t i = 0; res && i < res->icon_count; ++i) {
                if (res->icons[i].id != id_) continue;
                pixmap_ = std::make_unique<Fl_Pixmap>(res->icons[i].xpm);
                image(pixmap_.get());
            }
        }
        redraw();
    }

    long id_ = -1;
    int font_pixels_ = 13;
    std::unique_ptr<Fl_Pixmap> pixmap_;
    std::unique_ptr<Fl_RGB_Image> rgb_;
};

// A frame with its text in the top edge; it leaves its inside to the controls it frames.
class GroupBox : public Fl_Widget, public ControlView {
  public:
    GroupBox(const WinRec& rec) : Fl_Widget(0, 0, std::max(1, rec.cx), std::max(1, rec.cy)) {
        box(FL_ENGRAVED_FRAME);
        labeltype(plain_label_type());
        set_flag(SHORTCUT_LABEL);
        clear_visible_focus();
        window_text_changed(rec.text);
    }
    void draw() override {
        fl_font(labelfont(), labelsize());
        const int half = fl_height() / 2, line = control_px(1, labelsize());
        // Engraved: a dark line with a light one inside it, each a pixel beside a 13-pixel font.
        const int top = y() + half, height = h() - half;
        // Dark and light frames are each `line` thick, the light one shifted right and down: with
        // line = 2 and a width of 100, dark covers columns 0 to 97 and light goes from 2 to 99.
        for (int i = 0; i < line; ++i) {
            fl_color(kDialogDark);
            fl_rect(x() + i, top + i, w() - line - 2 * i, height - line - 2 * i);
            fl_color(kDialogLight);
            fl_rect(x() + line + i, top + line + i, w() - line - 2 * i, height - line - 2 * i);
        }
        if (!label() || !*label()) return;
        int tw = 0, th = 0;
        measure_label(tw, th);
        const int fp = labelsize();
        tw = std::min(tw, w() - control_px(16, fp));
        // Wipes the frame behind the title, 2 pixels wider than the text on either side at a
        // 13-pixel font (6 against 8 on the left).
        fl_rectf(x() + control_px(6, fp), y(), tw + control_px(4, fp), fl_height(), kDialogFace);
        draw_label(x() + control_px(8, fp), y(), tw, fl_height(),
                   FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    }
    // Refuses every event, so that clicks can reach the controls standing inside the frame.
    int handle(int) override { return 0; }
    void window_text_changed(const std::string& text) override {
        copy_label(control_label(text).c_str());
        if (parent()) parent()->redraw(); // its inside is not its own to repaint
    }
    void font_changed(const ResolvedFont& font) override { apply_label_font(*this, font); }
};

template <class W> void with_font(W* w, WinRec& rec) {
    w->font_changed(font_of(rec));
}

Fl_Widget* make_static(WinRec& rec) {
    if (rec.style & HW_SS_ICON) {
        auto* w = new StaticIcon(rec);
        with_font(w, rec);
        return w;
    }
    auto* w = new StaticText(rec);
    with_font(w, rec);
    return w;
}

Fl_Widget* make_groupbox(WinRec& rec) {
    auto* w = new GroupBox(rec);
    with_font(w, rec);
    return w;
}

} // namespace

const WinClass& static_class() {
    // Made once, on the first call, so the reference stays valid for later callers.
    static const WinClass c{"#static", control_default_proc, 0, 0, make_static, false};
    return c;
}

const WinClass& groupbox_class() {
    static const WinClass c{"#groupbox", control_default_proc, 0, 0, make_groupbox, false};
    return c;
}

} // namespace winsys
