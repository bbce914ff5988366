// Drawing the history's plot: grid, frame, labels, levels, alarm marks, the two series, the legend.
#include <cstring>

#include "history_plot.h"
#include "host/hwin_font.h" // text widths

namespace {

// Paints a finished PLOTMODEL, whose positions are already pixels with y growing upward from the
// window's bottom edge. DrawPlot clears the window and lays the parts over each other from back to
// front: axes and levels first, then the activity, the series and the marks, or a short notice
// when there are no measurements, and the legend last. Colour and line style stay set on the
// drawing handle, so each part sets its own before it draws.
void Line(HDRAW h, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const HwPoint pts[2] = {{x1, y1}, {x2, y2}};
    hwin_draw_lines(h, pts, 2);
}

// The baseline that centres a line of text on y.
int32_t CentredBaseline(const PLOTMODEL* m, int32_t y) {
    // With an ascender of 12 and a descender of 4 the baseline lies 4 below y, and the text
    // reaches from y - 8 to y + 8.
    return y - (m->lAscender - m->lDescender) / 2;
}

void Axes(HDRAW h, const PLOTMODEL* m) {
    hwin_set_color(h, PLOT_GRID);
    hwin_set_line(h, 1, HW_LINE_SOLID);
    // Tick 0 is left out: the frame's bottom edge stands for it, or the zero line that Activity
    // draws when its band lifts zero off that edge.
    for (uint32_t i = 1; i < m->cValueTicks; i++)
        Line(h, m->xLeft, m->aValueTicks[i].lAt, m->xRight, m->aValueTicks[i].lAt);
    for (uint32_t i = 0; i < m->cTimeTicks; i++)
        Line(h, m->aTimeTicks[i].lAt, m->yBottom, m->aTimeTicks[i].lAt, m->yTop);
    hwin_set_color(h, PLOT_FRAME);
    // The fifth point repeats the first to close the outline.
    const HwPoint frame[5] = {{m->xLeft, m->yBottom},
                              {m->xRight, m->yBottom},
                              {m->xRight, m->yTop},
                              {m->xLeft, m->yTop},
                              {m->xLeft, m->yBottom}};
    hwin_draw_lines(h, frame, 5);

    hwin_set_color(h, PLOT_TEXT);
    for (uint32_t i = 0; i < m->cValueTicks; i++) {
        const PLOTTEXT& t = m->aValueTicks[i];
        // Right-aligned: each label ends one margin left of the area, whatever its width.
        hwin_draw_text(h, m->xLeft - m->lMargin - t.cx, CentredBaseline(m, t.lAt), t.sz, -1);
    }
    const int32_t yTimes = m->yBottom - m->lMargin / 2 - m->lAscender;
    for (uint32_t i = 0; i < m->cTimeTicks; i++) {
        const PLOTTEXT& t = m->aTimeTicks[i];
        // Not under the value labels, nor past the window's edge.
        if (t.lAt - t.cx / 2 < m->xLeft - m->lMargin || t.lAt + (t.cx + 1) / 2 > m->cx) continue;
        hwin_draw_text(h, t.lAt - t.cx / 2, yTimes, t.sz, -1);
    }
}

// Drawn before the series, so that the measured lines stay on top where they meet a level.
void Levels(HDRAW h, const PLOTMODEL* m) {
    hwin_set_line(h, m->lLineWidth, HW_LINE_DASHED);
    if (m->fWarning) {
        hwin_set_color(h, PLOT_WARNING);
        Line(h, m->xLeft, m->yWarning, m->xRight, m->yWarning);
    }
    if (m->fThreshold) {
        hwin_set_color(h, PLOT_THRESHOLD);
        Line(h, m->xLeft, m->yThreshold, m->xRight, m->yThreshold);
    }
}

// A growth alarm is a tick on the time axis; the alarms of the free space cross the plot.
void Marks(HDRAW h, const PLOTMODEL* m) {
    hwin_set_color(h, PLOT_MARK);
    hwin_set_line(h, m->lLineWidth, HW_LINE_SOLID);
    for (uint32_t i = 0; i < m->cMarks; i++) {
        const PLOTMARK& k = m->aMarks[i];
        // Both kinds start at yBottom rather than yZero, so a mark also runs through the activity
        // band.
        Line(h, k.x, m->yBottom, k.x, k.ulKind == HISTMARK_GROW ? m->yBottom + m->lLineHeight / 2 : m->yTop);
    }
}

// The series as steps: each measurement holds until the next; a column's smallest to largest
// figure is a stroke up and down.
void Series(HDRAW h, const PLOTMODEL* m, bool fSwap, uint32_t rgb, HwPoint* aPoints) {
    // The figure held at the left edge starts the line; without one it starts at the first column
    // with data. aPoints needs room for 4 * cColumns + 2 points: four a column, the start and the
    // end.
    const int16_t* ayBefore = fSwap ? m->before.aySwap : m->before.ayFree;
    int n = 0;
    bool fHave = m->before.fData != 0;
    int32_t yNow = ayBefore[HIST_LAST];
    if (fHave) aPoints[n++] = {m->xLeft, yNow};
    const int32_t cxArea = m->xRight - m->xLeft;
    for (uint32_t i = 0; i < m->cColumns; i++) {
        const PLOTCOLUMN& c = m->aColumns[i];
        // An empty column adds no point, so the last level runs on across it.
        if (!c.fData) continue;
        const int16_t* ay = fSwap ? c.aySwap : c.ayFree;
        if (fHave && ay[HIST_MIN] == yNow && ay[HIST_MAX] == yNow) continue; // the line goes on
        // Multiplied in 64 bits before dividing, so that rounding does not add up: with 400
        // columns on 1000 pixels, column 3 starts at pixel 7.
        const int32_t x = m->xLeft + static_cast<int32_t>(static_cast<int64_t>(i) * cxArea / m->cColumns);
        // Carries the old level across to x first; without this point the line would slope. From
        // 40, a column with minimum 30, maximum 60 and last 50 gives 40, 60, 30, 50 at one x.
        if (fHave) aPoints[n++] = {x, yNow};
        aPoints[n++] = {x, ay[HIST_MAX]};
        aPoints[n++] = {x, ay[HIST_MIN]};
        aPoints[n++] = {x, ay[HIST_LAST]};
        yNow = ay[HIST_LAST];
        fHave = true;
    }
    if (!fHave) return;
    // Ends at the newest measurement, not at the area's right edge, since nothing is known beyond
    // it.
    aPoints[n++] = {m->xNewest, yNow};
    hwin_set_color(h, rgb);
    hwin_set_line(h, m->lLineWidth, HW_LINE_SOLID);
    hwin_draw_lines(h, aPoints, n);
}

// The swap activity's band: out upward from its middle, in downward, the peak at its top left.
void Activity(HDRAW h, const PLOTMODEL* m) {
    hwin_set_line(h, 1, HW_LINE_SOLID);
    hwin_set_color(h, PLOT_FRAME);
    Line(h, m->xLeft, m->yZero, m->xRight, m->yZero);
    const int32_t cxArea = m->xRight - m->xLeft;
    // k is the second index of aActivity: 0 holds the pages swapped out, 1 those swapped in.
    for (int k = 0; k < 2; k++) {
        hwin_set_color(h, k == 0 ? PLOT_SWAP_OUT : PLOT_SWAP_IN);
        const int32_t iSign = k == 0 ? 1 : -1;
        for (uint32_t i = 0; i < m->cColumns; i++) {
            const int32_t cy = m->aActivity[i][k];
            if (cy == 0) continue;
            const int32_t x = m->xLeft + static_cast<int32_t>(static_cast<int64_t>(i) * cxArea / m->cColumns);
            const int32_t xEnd =
                m->xLeft + static_cast<int32_t>(static_cast<int64_t>(i + 1) * cxArea / m->cColumns);
            // Fills up to the next column's start without gaps, and at least one pixel wide: wider
            // value labels can narrow the area until it has fewer pixels than columns.
            for (int32_t xi = x; xi < (xEnd > x ? xEnd : x + 1); xi++)
                Line(h, xi, m->yActivityMid, xi, m->yActivityMid + iSign * cy);
        }
    }
    hwin_set_color(h, PLOT_TEXT);
    hwin_draw_text(h, m->xLeft + m->lMargin, m->yActivityMid + m->cyActivityHalf - m->lAscender,
                   m->activityPeak.sz, -1);
}

void Legend(HDRAW h, const PLOTMODEL* m) {
    // Indexed by ulKind, so the order must match the LEGEND_ values and the texts of
    // PlotLegendText.
    static const uint32_t kColours[LEGEND_KINDS] = {PLOT_SWAP, PLOT_FREE,     PLOT_THRESHOLD, PLOT_WARNING,
                                                    PLOT_MARK, PLOT_SWAP_OUT, PLOT_SWAP_IN};
    hwin_set_color(h, PLOT_TEXT);
    hwin_draw_text(h, m->lMargin, m->cy - 1 - m->lMargin - m->lAscender, m->unit.sz, -1);
    for (uint32_t i = 0; i < m->cLegend; i++) {
        const PLOTLEGEND& it = m->aLegend[i];
        // Dashed as Levels draws them, so that the sample looks like its line in the plot.
        const bool fDashed = it.ulKind == LEGEND_THRESHOLD || it.ulKind == LEGEND_WARNING;
        // The reverse of CentredBaseline: from the text's baseline up to its middle.
        const int32_t yMid = it.yBase + (m->lAscender - m->lDescender) / 2;
        hwin_set_color(h, kColours[it.ulKind]);
        hwin_set_line(h, m->lLineWidth, fDashed ? HW_LINE_DASHED : HW_LINE_SOLID);
        Line(h, it.x, yMid, it.x + 2 * m->lLineHeight, yMid);
        hwin_set_color(h, PLOT_TEXT);
        hwin_draw_text(h, it.xText, it.yBase, PlotLegendText(it.ulKind), -1);
    }
}

} // namespace

void DrawPlot(HDRAW h, const PLOTMODEL* m, HwPoint* aPoints) {
    hwin_set_color(h, PLOT_BACKGROUND);
    const HwRect rcAll = {0, 0, m->cx, m->cy};
    hwin_fill_rect(h, &rcAll);
    Axes(h, m);
    Levels(h, m);
    if (!m->fAny) {
        static const char szNone[] = "No measurements yet";
        hwin_set_color(h, PLOT_TEXT);
        hwin_draw_text(h, (m->xLeft + m->xRight - hwin_text_width(h, szNone, -1)) / 2,
                       CentredBaseline(m, (m->yBottom + m->yTop) / 2), szNone, -1);
    } else {
        if (m->fActivity) Activity(h, m);
        // Swap is drawn second and covers the free line where both coincide. Each call fills the
        // same aPoints from its start.
        Series(h, m, false, PLOT_FREE, aPoints);
        Series(h, m, true, PLOT_SWAP, aPoints);
        Marks(h, m); // over the lines: an alarm comes where they change
    }
    Legend(h, m);
}
