// Dialog units: a quarter of the dialog font's average character width, an eighth of its height.
#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <cmath>

#include "dlg_internal.h"

namespace winsys {
namespace {

int scaled(int du, int measure, int parts) {
    return static_cast<int>(std::lround(static_cast<double>(du) * measure / parts));
}

} // namespace

int DialogUnits::x(int du) const {
    return scaled(du, avg_width, 4);
}

int DialogUnits::y(int du) const {
    return scaled(du, height, 8);
}

DialogUnits dialog_units(const ResolvedFont& font) {
    fl_font(static_cast<Fl_Font>(font.fl_font), font.pixels);
    double sum = 0;
    for (unsigned c = 'a'; c <= 'z'; ++c)
        sum += fl_width(c) + fl_width(c - 'a' + 'A');
    DialogUnits u;
    u.avg_width = static_cast<int>(std::lround(sum / 52.0));
    u.height = fl_height();
    return u;
}

} // namespace winsys
