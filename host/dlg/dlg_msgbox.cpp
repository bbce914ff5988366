// The message box: a dialog of the dialog manager with a built-in layout, a text and an OK button.
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>

#include "dlg_internal.h"
#include "host_report.h"
#include "win_display.h"
#include "win_font.h"
#include "win_frame.h"
#include "win_queue.h"
#include "win_widget.h"
#include "win_window.h"

namespace winsys {
namespace {

constexpr int kMinTextW = 200, kMaxTextW = 480; // pixels the text may take across
constexpr int kMargin = 6;                      // dialog units round the text and the button
constexpr int kButtonW = 40, kButtonH = 14;

int units_for(int pixels, int measure, int parts) {
    return (pixels * parts + measure - 1) / std::max(1, measure);
}

// Every way of ending the box (OK, Enter, Escape, the close request) is a command.
HwResult msgbox_proc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_COMMAND) {
        hdlg_dismiss(dlg, HW_MBID_OK);
        return 0;
    }
    return hdlg_default_proc(dlg, msg, p1, p2);
}

} // namespace
} // namespace winsys

using namespace winsys;

int hwin_message_box(HWIN owner, const char* text, const char* title, uint32_t style) {
    text = text ? text : "";
    title = title ? title : "";
    if (!on_ui_thread() || !current_queue()) {
        hsys_detail::report("%s: %s", title, text); // nowhere to show it
        return HW_MBID_ERROR;
    }
    const ResolvedFont font = font_resolve(HW_DEFAULT_FONT);
    const DialogUnits u = dialog_units(font);
    fl_font(static_cast<Fl_Font>(font.fl_font), font.pixels);
    int tw = kMaxTextW, th = 0;
    fl_measure(text, tw, th, 0);
    const int text_w = units_for(std::clamp(tw, kMinTextW, kMaxTextW), u.avg_width, 4);
    const int text_h = units_for(std::max(th, u.height), u.height, 8);
    const int cx = text_w + 2 * kMargin, cy = text_h + kButtonH + 3 * kMargin;
    const HwDialogItem items[] = {
        {HW_CTL_STATIC, HW_ID_NONE, text, kMargin, kButtonH + 2 * kMargin, static_cast<int16_t>(text_w),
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
    const int x = std::max(0, px * 4 / std::max(1, u.avg_width) - cx / 2);
    const int y = std::max(0, py * 8 / std::max(1, u.height) - cy / 2);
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
    hdlg_process(box);
    hwin_destroy(box);
    return HW_MBID_OK;
}
