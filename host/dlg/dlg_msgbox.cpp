// The message box: a dialog of the dialog manager with a built-in layout, a text and an OK button;
// Ctrl+C copies its text.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ctl_common.h"
#include "dlg_internal.h"
#include "dlg_wrap.h"
#include "host_report.h"
#include "win_display.h"
#include "win_font.h"
#include "win_frame_metrics.h"
#include "win_queue.h"
#include "win_table.h"
#include "win_widget.h"
#include "win_window.h"
#include "win_x11.h"

namespace winsys {
namespace {

constexpr int kMinTextW = 200, kMaxTextW = 480; // pixels the text may take across, beside a 13-pixel font
constexpr int kMargin = 6;                      // dialog units round the text and the button
constexpr int kButtonW = 40, kButtonH = 14;
constexpr int kLabelInset = 3; // FLTK draws a left-aligned label this far in from either side
constexpr uint16_t kTextId = 100;

int units_for(int pixels, int measure, int parts) {
    return (pixels * parts + measure - 1) / std::max(1, measure);
}

// The box's text as lines that fit `width`, in the font the text control draws with (set).
std::vector<std::string> box_lines(const char* text, int width) {
    return wrap_lines(text, width,
                      [](std::string_view s) { return fl_width(s.data(), static_cast<int>(s.size())); });
}

// The text control's own text: the lines as they were broken, every '~' a character of its own.
std::string control_text(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (char c : lines[i])
            out += c == '~' ? std::string("~~") : std::string(1, c);
    }
    return out;
}

// Every way of ending the box (OK, Enter, Escape, the close request) is a command. Window
// data slot 0 holds the text as it was given, while the box runs.
HwResult msgbox_proc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_COMMAND) {
        hdlg_dismiss(dlg, HW_MBID_OK);
        return 0;
    }
    return hdlg_default_proc(dlg, msg, p1, p2);
}

} // namespace

bool msgbox_copy(HWIN dlg) {
    WinRec* r = table_find_own(dlg);
    if (!r || !r->cls || r->cls->proc != msgbox_proc) return false;
    if (const auto* text = static_cast<const std::string*>(hwin_query_ptr(dlg, 0)))
        Fl::copy(text->c_str(), static_cast<int>(text->size()), 1);
    return true;
}

} // namespace winsys

using namespace winsys;

int hwin_message_box(HWIN owner, const char* text, const char* title, uint32_t style) {
    text = text ? text : "";
    title = title ? title : "";
    if (!on_ui_thread() || !current_queue()) {
        hsys_detail::report("%s: %s", title, text); // nowhere to show it
        return HW_MBID_ERROR;
    }
    // The box is sized from the lines the text control will draw: broken here, at the width
    // the control leaves inside its insets, so that FLTK's own wrapping keeps them as they are.
    const ResolvedFont font = font_resolve(HW_DEFAULT_FONT);
    const DialogUnits u = dialog_units(font);
    fl_font(static_cast<Fl_Font>(font.fl_font), font.pixels);
    // The lines grow with the font, up to what the screen has across.
    const int screen_w = screen_width() - 2 * u.x(2 * kMargin) - 2 * kLabelInset - 2 * border_width();
    const int min_w = control_px(kMinTextW, font.pixels);
    const int max_w = std::max(1, std::min(control_px(kMaxTextW, font.pixels), screen_w));
    std::vector<std::string> lines = box_lines(text, max_w);
    if (static_cast<int>(lines.size()) * fl_height() > screen_height() / 2 && screen_w > max_w)
        lines = box_lines(text, screen_w); // a long text: wider rather than off the screen
    double widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, fl_width(line.c_str(), static_cast<int>(line.size())));
    const int px_w = std::max(min_w, static_cast<int>(std::ceil(widest)) + 1) + 2 * kLabelInset;
    const int text_w = units_for(px_w, u.avg_width, 4);
    const int text_h = units_for(static_cast<int>(lines.size()) * fl_height(), u.height, 8);
    const std::string shown = control_text(lines);
    const int cx = text_w + 2 * kMargin, cy = text_h + kButtonH + 3 * kMargin;
    const HwDialogItem items[] = {
        {HW_CTL_STATIC, kTextId, shown.c_str(), kMargin, kButtonH + 2 * kMargin, static_cast<int16_t>(text_w),
         static_cast<int16_t>(text_h), HW_WS_VISIBLE | HW_SS_WORDBREAK},
        {HW_CTL_PUSHBUTTON, HW_MBID_OK, "OK", static_cast<int16_t>((cx - kButtonW) / 2), kMargin, kButtonW,
         kButtonH, HW_WS_VISIBLE | HW_WS_TABSTOP | HW_BS_DEFAULT},
    };
    // Centred on the owner's frame, else on the screen.
    int32_t px = screen_width() / 2, py = screen_height() / 2;
    if (HWIN of = owner == HWIN_DESKTOP ? 0 : frame_of(owner)) {
        HwPos pos;
        if (hwin_query_pos(of, &pos)) px = pos.x + pos.cx / 2, py = pos.y + pos.cy / 2;
    }
    // Whole on the screen, however large the text or wherever the owner.
    const int box_w = u.x(cx) + 2 * border_width(), box_h = u.y(cy) + 2 * border_width() + titlebar_height();
    const int bx = std::clamp(px - box_w / 2, 0, std::max(0, screen_width() - box_w));
    const int by = std::clamp(py - box_h / 2, 0, std::max(0, screen_height() - box_h));
    const int x = bx * 4 / std::max(1, u.avg_width), y = by * 8 / std::max(1, u.height);
    const uint32_t frame =
        HW_DS_BORDER | HW_DS_TITLEBAR | ((style & HW_MB_MOVEABLE) ? uint32_t{HW_DS_SYSMENU} : 0u);
    const HwDialogTemplate layout = {0,
                                     title,
                                     static_cast<int16_t>(x),
                                     static_cast<int16_t>(y),
                                     static_cast<int16_t>(cx),
                                     static_cast<int16_t>(cy),
                                     frame,
                                     2,
                                     items};
    HWIN box = dialog_create(layout, HWIN_DESKTOP, owner, msgbox_proc, nullptr);
    if (!box) return HW_MBID_ERROR;
    const std::string given = text; // for Ctrl+C, which copies it
    hwin_set_ptr(box, 0, const_cast<std::string*>(&given));
    // The control is as large as its lines: no clipping, which would also take the edge off a
    // glyph that reaches into the control's inset (the left of a 'T').
    if (WinRec* r = table_find_own(hdlg_item(box, kTextId)); r && r->widget)
        r->widget->align(r->widget->align() & ~FL_ALIGN_CLIP);
    hdlg_process(box);
    hwin_destroy(box);
    return HW_MBID_OK;
}
