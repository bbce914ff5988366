// The frame's title-bar row and sizing border, measured from the default font.
#include "win_frame_metrics.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "win_display.h"
#include "win_dpi.h"
#include "win_font.h"
#include "win_x11.h"

namespace winsys {
namespace {

// The row holds the text with 30% of its height as room, the border is a quarter of it: 22 and
// 4 pixels for the 17 pixels of DejaVu Sans 10 pt at 96 dpi.
constexpr double kTitleRoom = 0.3;
constexpr double kBorderShare = 0.25;
constexpr int kTextHeight96 = 17; // before the display is open

std::atomic<int> g_text_height{0};

// The default font's height (ascent and descent) on this display, measured once it is open.
int text_height() {
    if (int h = g_text_height.load(std::memory_order_acquire)) return h;
    if (!display_open() || !on_ui_thread())
        return std::max(1, static_cast<int>(std::lround(kTextHeight96 * display_dpi() / 96.0)));
    const ResolvedFont f = font_resolve(HW_DEFAULT_FONT);
    const Fl_Font font_before = fl_font();
    const Fl_Fontsize size_before = fl_size();
    fl_font(static_cast<Fl_Font>(f.fl_font), f.pixels);
    const int h = std::max(1, fl_height());
    if (size_before > 0) fl_font(font_before, size_before);
    g_text_height.store(h, std::memory_order_release);
    return h;
}

} // namespace

void frame_metrics_forget() {
    g_text_height.store(0, std::memory_order_release);
}

int titlebar_height() {
    const int h = text_height();
    return h + static_cast<int>(std::lround(h * kTitleRoom));
}

int border_width() {
    return std::max(1, static_cast<int>(std::lround(text_height() * kBorderShare)));
}

} // namespace winsys

using namespace winsys;

int32_t hwin_sysvalue(int which) {
    switch (which) {
    case HW_SV_TITLEBAR_HEIGHT: return titlebar_height();
    case HW_SV_SCREEN_WIDTH: return screen_width();
    case HW_SV_SCREEN_HEIGHT: return screen_height();
    case HW_SV_BORDER_WIDTH: return border_width();
    default: return 0;
    }
}
