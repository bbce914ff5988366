// Where the frame goes at start: least size, bounded by the screen, on a monitor.
#include "frame_place.h"

#include <algorithm>
#include <cstdint>

#include "display_lines.h"
#include "host/hwin_font.h"
#include "host/hwin_frame.h"
#include "host/hwin_paint.h"
#include "host/hwin_screen.h"

namespace {

typedef int64_t LONGLONG; // wide enough for any sum or difference of two LONG values

LONGLONG Bound(LONGLONG v, LONGLONG lo, LONGLONG hi) {
    return hi < lo ? lo : std::clamp(v, lo, hi);
}

bool Overlaps(const FRAMEPLACE& f, const HwRect& m) {
    return LONGLONG{f.x} < m.right && LONGLONG{f.x} + f.cx > m.left && LONGLONG{f.y} < m.top &&
           LONGLONG{f.y} + f.cy > m.bottom;
}

// How far apart the frame and the monitor are: 0 when they touch or overlap.
LONGLONG Gap(LONGLONG lo, LONGLONG hi, LONGLONG mlo, LONGLONG mhi) {
    return hi < mlo ? mlo - hi : lo > mhi ? lo - mhi : 0;
}

LONGLONG DistanceSquared(const FRAMEPLACE& f, const HwRect& m) {
    // Each gap is below 2^34, so the sum of the squares fits in 64 bits.
    const LONGLONG dx = Gap(f.x, LONGLONG{f.x} + f.cx, m.left, m.right);
    const LONGLONG dy = Gap(f.y, LONGLONG{f.y} + f.cy, m.bottom, m.top);
    return dx * dx + dy * dy;
}

} // namespace

FRAMEPLACE PlaceFrame(FRAMEPLACE place, LONG cxMin, LONG cyMin, const HwRect* prclMonitors, int cMonitors,
                      const HwRect* prclScreen) {
    const HwRect rclScreen = *prclScreen;
    if (cMonitors <= 0 || !prclMonitors) prclMonitors = &rclScreen, cMonitors = 1;
    const LONGLONG cxScreen = std::max<LONGLONG>(1, LONGLONG{rclScreen.right} - rclScreen.left);
    const LONGLONG cyScreen = std::max<LONGLONG>(1, LONGLONG{rclScreen.top} - rclScreen.bottom);
    place.cx = static_cast<LONG>(Bound(std::max(place.cx, cxMin), 1, cxScreen));
    place.cy = static_cast<LONG>(Bound(std::max(place.cy, cyMin), 1, cyScreen));

    const HwRect* prclNearest = nullptr;
    LONGLONG llNearest = 0;
    for (int i = 0; i < cMonitors; i++) {
        if (Overlaps(place, prclMonitors[i])) return place;
        const LONGLONG ll = DistanceSquared(place, prclMonitors[i]);
        if (!prclNearest || ll < llNearest) prclNearest = &prclMonitors[i], llNearest = ll;
    }
    // Whole on that monitor: no larger than it, and inside its edges.
    const HwRect& m = *prclNearest;
    place.cx = static_cast<LONG>(Bound(place.cx, 1, std::max<LONGLONG>(1, LONGLONG{m.right} - m.left)));
    place.cy = static_cast<LONG>(Bound(place.cy, 1, std::max<LONGLONG>(1, LONGLONG{m.top} - m.bottom)));
    place.x = static_cast<LONG>(Bound(place.x, m.left, LONGLONG{m.right} - place.cx));
    place.y = static_cast<LONG>(Bound(place.y, m.bottom, LONGLONG{m.top} - place.cy));
    return place;
}

FRAMEPLACE QueryFramePlace(HWIN hwndFrame, FRAMEPLACE place) {
    int32_t cxMin = 1, cyMin = 1;
    hwin_frame_query_min(hwndFrame, &cxMin, &cyMin);
    HwRect arclMonitors[16];
    const int cMonitors = std::min(hwin_query_monitors(arclMonitors, 16), 16);
    const HwRect rclScreen = {0, 0, hwin_sysvalue(HW_SV_SCREEN_WIDTH), hwin_sysvalue(HW_SV_SCREEN_HEIGHT)};
    return PlaceFrame(place, cxMin, cyMin, arclMonitors, cMonitors, &rclScreen);
}

LONG FirstFrameWidth(HWIN hwndClient, const OPTIONSREC* pOptions) {
    const LONG cxFifth = static_cast<LONG>(hwin_sysvalue(HW_SV_SCREEN_WIDTH) / 2.5);
    // Figures of a swap space of tens of gigabytes: eleven digits each.
    constexpr uint64_t ulSample = 99999999999ull;
    const DISPLAYCOUNTS counts = {ulSample, ulSample, ulSample, ulSample};
    char szLine1[DISPLAY_LINE_SIZE] = "", szLine2[DISPLAY_LINE_SIZE] = "";
    ComposeDisplayLines(pOptions, &counts, szLine1, szLine2);
    HDRAW hdraw = hwin_get_draw(hwndClient);
    const LONG cxText = std::max(hwin_text_width(hdraw, szLine1, -1), hwin_text_width(hdraw, szLine2, -1));
    hwin_release_draw(hdraw);
    return std::max(cxFifth, cxText + 2 * hwin_sysvalue(HW_SV_BORDER_WIDTH));
}
