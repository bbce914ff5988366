// Fitting a dialog to its monitor: a smaller font for one that would not fit, then a place
// inside the work area.
#include <algorithm>
#include <string>

#include "dlg_internal.h"
#include "win_font.h"
#include "win_monitors.h"
#include "win_table.h"
#include "win_x11.h"

namespace winsys {
namespace {

std::string attribute(int points, const std::string& face) {
    return std::to_string(points) + "." + face;
}

// Moves the dialog's frame inside the area; its top-left corner wins where it is larger.
void place_inside(HWIN dlg, const ScreenArea& a) {
    HwPos pos{};
    if (!hwin_query_pos(dlg, &pos)) return;
    const int sh = screen_height();
    const int top = sh - (pos.y + pos.cy); // in X's coordinates
    const int x = std::max(a.x, std::min(pos.x, a.x + a.w - pos.cx));
    const int y = std::max(a.y, std::min(top, a.y + a.h - pos.cy));
    if (x != pos.x || y != top) hwin_set_pos(dlg, x, sh - (y + pos.cy), 0, 0, HW_POS_MOVE);
}

} // namespace

int dialog_least_points(int most) {
    int p = std::max(kFontMinPoints, 1);
    while (p < most && font_pixels(p) < kDialogLeastPixels)
        ++p;
    return std::min(p, most);
}

void dialog_fit(HWIN dlg) {
    DialogState* st = dialog_state(dlg);
    WinRec* r = table_find_own(dlg);
    if (!st || !r || !st->top || !st->laid_out) return;
    // What the dialog would have unfitted: its own font, unless fitting gave it the one it has.
    const bool fitted = !st->fitted_font.empty() && r->font == st->fitted_font;
    const std::string own = fitted ? st->unfitted_font : r->font;
    FontAttribute want;
    if (!font_attribute_parse(own.empty() ? HW_DEFAULT_FONT : own, &want)) return;
    want.points = std::clamp(want.points, kFontMinPoints, kFontMaxPoints);

    HwPos pos{};
    hwin_query_pos(dlg, &pos);
    const ScreenArea area = x_work_area(pos.x + pos.cx / 2, screen_height() - (pos.y + pos.cy / 2));
    const int least = dialog_least_points(want.points);
    int points = want.points;
    for (; points > least; --points) {
        const DialogUnits u = dialog_units(font_resolve(attribute(points, want.face).c_str()));
        if (u.x(st->du_cx) + st->extra_cx <= area.w && u.y(st->du_cy) + st->extra_cy <= area.h) break;
    }
    const std::string chosen = points == want.points ? own : attribute(points, want.face);
    st->fitted_font = points == want.points ? "" : chosen;
    st->unfitted_font = points == want.points ? "" : own;
    if (chosen != r->font) font_attr_replace(dlg, chosen); // the dialog lays itself out again
    place_inside(dlg, area);
}

} // namespace winsys
