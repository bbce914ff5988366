// The history's plot worked out in pixels: the area, both axes, the levels, the marks, the columns.
#include "history_plot.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "format.h"
#include "local_time.h"

namespace {

const uint64_t kUnitBytes[] = {1, 1024, 1048576};
const char* const kUnitNames[] = {"bytes", "KB", "MB"};

// The steps of the time axis, in minutes: the first whose labels stand clear of each other.
const int kTimeSteps[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 180, 240, 360, 720, 1440};

int32_t TextWidth(const PLOTINPUT* pIn, const char* psz) {
    return pIn->pfnTextWidth ? pIn->pfnTextWidth(pIn->pvText, psz) : 0;
}

// The step of the value axis, in the unit: 1, 2, 5, 10, 20, 25, 50, 100, ... the smallest with
// which at most cMax steps reach above dMax. *pc is how many do.
uint64_t ValueStep(double dMax, int cMax, int* pc) {
    static const uint64_t kTenths[] = {10, 20, 25, 50};
    for (uint64_t ulPow = 1;; ulPow *= 10) {
        for (uint64_t ulTenths : kTenths) {
            if (ulPow == 1 && ulTenths == 25) continue; // 2.5 has no whole labels
            const uint64_t ulStep = ulPow * ulTenths / 10;
            const double dSteps = std::floor(dMax / static_cast<double>(ulStep)) + 1;
            if (dSteps <= cMax || ulPow >= 1000000000000000000ull) {
                *pc = static_cast<int>(dSteps <= cMax ? dSteps : cMax);
                return ulStep;
            }
        }
    }
}

int16_t ValueY(const PLOTMODEL* m, double dBytes, double dTopBytes) {
    double d = dBytes / dTopBytes;
    if (d > 1) d = 1;
    return static_cast<int16_t>(m->yZero + std::lround(d * (m->yTop - m->yZero)));
}

void ColumnOf(const PLOTMODEL* m, const HISTFIGURES& f, double dTopBytes, PLOTCOLUMN* pCol) {
    pCol->fData = f.fAny ? 1 : 0;
    if (!f.fAny) return;
    for (int i = 0; i < 3; i++) {
        pCol->aySwap[i] = ValueY(m, f.aulSwap[i] * 1024.0, dTopBytes);
        pCol->ayFree[i] = ValueY(m, f.aulFree[i] * 1024.0, dTopBytes);
    }
}

// A rate's height in the activity band: any rate at least a pixel, the peak cyHalf.
int16_t ActivityPixels(double dRate, double dPeak, int32_t cyHalf) {
    if (!(dRate > 0)) return 0;
    const long l = std::lround(dRate / dPeak * cyHalf);
    return static_cast<int16_t>(l < 1 ? 1 : l > cyHalf ? cyHalf : l);
}

// The activity's peak, "N pages/s" with the thousands' separator.
void FormatThousandsLabel(PLOTTEXT* pText, const PLOTINPUT* pIn, double dPeak) {
    OPTIONSREC separators{};
    separators.chThousands = pIn->chThousands;
    char sz[19]; // the peak is held below 2^32 pages a second
    FormatThousands(sz, sizeof sz, static_cast<uint64_t>(std::llround(dPeak)), &separators);
    std::snprintf(pText->sz, sizeof pText->sz, "%s pages/s", sz);
}

// The largest figure of the columns and the left edge, in bytes.
double LargestBytes(const HISTFIGURES* aCols, uint32_t cCols, const HISTFIGURES& before) {
    uint32_t ulMax = 0;
    auto take = [&](const HISTFIGURES& f) {
        if (!f.fAny) return;
        if (f.aulSwap[HIST_MAX] > ulMax) ulMax = f.aulSwap[HIST_MAX];
        if (f.aulFree[HIST_MAX] > ulMax) ulMax = f.aulFree[HIST_MAX];
    };
    take(before);
    for (uint32_t i = 0; i < cCols; i++)
        take(aCols[i]);
    return ulMax * 1024.0;
}

void TimeLabel(int64_t llMs, char* psz, size_t cb) {
    const time_t t = static_cast<time_t>(llMs / 1000);
    struct tm tm {};
    LocalCalendar(t, &tm);
    std::snprintf(psz, cb, "%02d:%02d", tm.tm_hour, tm.tm_min);
}

// Ticks on the local clock's whole steps between the edges, as far apart as their labels need.
void TimeTicks(PLOTMODEL* m, const PLOTINPUT* pIn, int64_t llLeft, int64_t llSpan) {
    const int32_t cxLabel = TextWidth(pIn, "00:00") + 2 * m->lMargin;
    const double dPxPerMs = static_cast<double>(m->xRight - m->xLeft) / static_cast<double>(llSpan);
    int64_t llStep = 0;
    for (int iMinutes : kTimeSteps) {
        llStep = iMinutes * 60000LL;
        if (llStep * dPxPerMs >= cxLabel && llSpan / llStep < PLOT_MAX_TIME_TICKS) break;
    }
    const time_t tLeft = static_cast<time_t>(llLeft / 1000);
    struct tm tm {};
    LocalCalendar(tLeft, &tm);
    const int64_t llOffset = static_cast<int64_t>(tm.tm_gmtoff) * 1000; // local time ahead of UTC
    const int64_t llLocal = llLeft + llOffset;
    int64_t llTick = (llLocal / llStep + (llLocal % llStep > 0 ? 1 : 0)) * llStep - llOffset;
    for (; llTick <= llLeft + llSpan && m->cTimeTicks < PLOT_MAX_TIME_TICKS; llTick += llStep) {
        PLOTTEXT& t = m->aTimeTicks[m->cTimeTicks++];
        t.lAt = m->xLeft + static_cast<int32_t>(std::lround((llTick - llLeft) * dPxPerMs));
        TimeLabel(llTick, t.sz, sizeof t.sz);
        t.cx = TextWidth(pIn, t.sz);
    }
}

void Marks(PLOTMODEL* m, HISTORY* pHistory, int64_t llLeft, int64_t llSpan) {
    int64_t allTimes[PLOT_MAX_MARKS];
    uint32_t aulKinds[PLOT_MAX_MARKS];
    const uint32_t c = HistoryMarks(pHistory, llLeft, llLeft + llSpan, allTimes, aulKinds, PLOT_MAX_MARKS);
    const double dPxPerMs = static_cast<double>(m->xRight - m->xLeft) / static_cast<double>(llSpan);
    for (uint32_t i = 0; i < c; i++) {
        const int32_t x = m->xLeft + static_cast<int32_t>(std::lround((allTimes[i] - llLeft) * dPxPerMs));
        // Alarms on one pixel column are one mark.
        if (m->cMarks > 0 && m->aMarks[m->cMarks - 1].x == x &&
            m->aMarks[m->cMarks - 1].ulKind == aulKinds[i])
            continue;
        m->aMarks[m->cMarks++] = {x, aulKinds[i]};
    }
}

// The time each column covers: cColumns columns on the clock's multiples of their length, the
// newest measurement in the last, so that a measurement within it moves nothing.
int64_t ColumnMs(int64_t llRange, uint32_t c) {
    return (llRange + c - 1) / c;
}
void Place(PLOTGATHER* g, int64_t llRange, int64_t llNewest, uint32_t c) {
    g->c = c;
    g->llColumn = ColumnMs(llRange, c);
    g->llSpan = g->llColumn * c;
    const int64_t llRight = (llNewest / g->llColumn + 1) * g->llColumn;
    g->llLeft = llRight - g->llSpan;
}
void Gather(HISTORY* pHistory, int64_t llRange, int64_t llNewest, uint32_t c, PLOTGATHER* g) {
    Place(g, llRange, llNewest, c);
    HistoryColumns(pHistory, g->llLeft, g->llColumn, c, g->a, &g->before);
    HistoryActivityColumns(pHistory, g->llLeft, g->llColumn, c, g->aRates);
}

// Gathers columns iFrom to iTo (inclusive) again, and the figures before them from the first.
void Regather(HISTORY* pHistory, PLOTGATHER* g, int64_t iFrom, int64_t iTo) {
    if (iFrom < 0) iFrom = 0;
    if (iTo >= g->c) iTo = g->c - 1;
    if (iFrom > iTo) return;
    HISTFIGURES before{};
    HistoryColumns(pHistory, g->llLeft + iFrom * g->llColumn, g->llColumn,
                   static_cast<uint32_t>(iTo - iFrom + 1), &g->a[iFrom], &before);
    if (iFrom == 0) g->before = before;
}

// The swap activity of columns iFrom to iTo (inclusive) again.
void RegatherRates(HISTORY* pHistory, PLOTGATHER* g, int64_t iFrom, int64_t iTo) {
    if (iFrom < 0) iFrom = 0;
    if (iTo >= g->c) iTo = g->c - 1;
    if (iFrom > iTo) return;
    HistoryActivityColumns(pHistory, g->llLeft + iFrom * g->llColumn, g->llColumn,
                           static_cast<uint32_t>(iTo - iFrom + 1), &g->aRates[iFrom]);
}

int64_t ColumnAt(const PLOTGATHER* g, int64_t llTime) {
    const int64_t ll = llTime - g->llLeft;
    return ll < 0 ? -1 : ll / g->llColumn;
}

// The columns brought from the newest measurement llFrom to llTo, by the store's rules of time
// going on: shifted by the columns passed, the newest columns and those where the hour condensed
// and the day dropped gathered again.
void Advance(HISTORY* pHistory, PLOTGATHER* g, int64_t llFrom, int64_t llTo) {
    const int64_t llLeft = (llTo / g->llColumn + 1) * g->llColumn - g->llSpan;
    const int64_t cShift = (llLeft - g->llLeft) / g->llColumn;
    if (cShift >= g->c) {
        g->llLeft = llLeft;
        HistoryColumns(pHistory, g->llLeft, g->llColumn, g->c, g->a, &g->before);
        HistoryActivityColumns(pHistory, g->llLeft, g->llColumn, g->c, g->aRates);
        return;
    }
    if (cShift > 0) {
        const uint32_t k = static_cast<uint32_t>(cShift);
        for (uint32_t i = k; i-- > 0;)
            if (g->a[i].fAny) {
                const uint32_t ulSwap = g->a[i].aulSwap[HIST_LAST], ulFree = g->a[i].aulFree[HIST_LAST];
                g->before = {1, {ulSwap, ulSwap, ulSwap}, {ulFree, ulFree, ulFree}};
                break;
            }
        std::memmove(&g->a[0], &g->a[k], (g->c - k) * sizeof g->a[0]);
        std::memmove(&g->aRates[0], &g->aRates[k], (g->c - k) * sizeof g->aRates[0]);
        for (uint32_t i = g->c - k; i < g->c; i++)
            g->a[i] = {}, g->aRates[i] = {};
        g->llLeft = llLeft;
    }
    // What came since llFrom.
    Regather(pHistory, g, ColumnAt(g, llFrom), g->c - 1);
    // What the hour condensed: measured from a span before an hour before llFrom on.
    const int64_t llCondensedTo = llTo - HISTORY_RECENT_MS;
    const int64_t llCondensedFrom = llFrom - HISTORY_RECENT_MS - HISTORY_SPAN_MS;
    if (llCondensedTo >= llCondensedFrom)
        Regather(pHistory, g, ColumnAt(g, llCondensedFrom), ColumnAt(g, llCondensedTo));
    // What the day dropped, and the figures before the left edge, which it may have taken.
    const int64_t iDropped = ColumnAt(g, llTo - HISTORY_DAY_MS);
    Regather(pHistory, g, 0, iDropped > 0 ? iDropped : 0);
    // The swap activity: the newest minute written before llTo and those since, and the minutes
    // that left the store's ring.
    const int64_t llMinuteFrom =
        llFrom - (llFrom % HISTORY_MINUTE_MS + HISTORY_MINUTE_MS) % HISTORY_MINUTE_MS;
    RegatherRates(pHistory, g, ColumnAt(g, llMinuteFrom), g->c - 1);
    const int64_t iWrapped = ColumnAt(g, llTo - HISTORY_MINUTE_SLOTS * HISTORY_MINUTE_MS);
    if (iWrapped >= 0) RegatherRates(pHistory, g, 0, iWrapped + 1);
}

int64_t PlotRangeMs(int64_t llRangeMs) {
    return llRangeMs > 60000 ? llRangeMs : 60000;
}

uint32_t ColumnsFor(int32_t cx) {
    return static_cast<uint32_t>(cx < 1 ? 1 : cx > PLOT_MAX_COLUMNS ? PLOT_MAX_COLUMNS : cx);
}

// The value axis from 0 to a round number above dTop bytes, and the area's left edge beyond
// its labels; answers the axis' top in bytes.
double ValueAxis(PLOTMODEL* m, const PLOTINPUT* pIn, unsigned uUnit, double dTop) {
    int cMaxSteps = (m->yTop - m->yZero) / (2 * m->lLineHeight);
    cMaxSteps = cMaxSteps < 1 ? 1 : cMaxSteps > PLOT_MAX_VALUE_TICKS ? PLOT_MAX_VALUE_TICKS : cMaxSteps;
    int cSteps = 1;
    const uint64_t ulStep = ValueStep(dTop / static_cast<double>(kUnitBytes[uUnit]), cMaxSteps, &cSteps);
    const double dTopBytes = static_cast<double>(ulStep) * cSteps * static_cast<double>(kUnitBytes[uUnit]);
    int32_t cxLabels = 0;
    OPTIONSREC separators{};
    separators.chThousands = pIn->chThousands;
    m->cValueTicks = static_cast<uint32_t>(cSteps + 1);
    for (uint32_t i = 0; i < m->cValueTicks; i++) {
        PLOTTEXT& t = m->aValueTicks[i];
        FormatThousands(t.sz, sizeof t.sz, ulStep * i, &separators);
        t.cx = TextWidth(pIn, t.sz);
        if (t.cx > cxLabels) cxLabels = t.cx;
        t.lAt =
            ValueY(m, static_cast<double>(ulStep) * i * static_cast<double>(kUnitBytes[uUnit]), dTopBytes);
    }
    if (m->xLeft < 2 * m->lMargin + cxLabels) m->xLeft = 2 * m->lMargin + cxLabels;
    return dTopBytes;
}

// The legend from the unit's label on, in as many rows as the window's width asks for; answers
// how many.
int32_t Legend(PLOTMODEL* m, const PLOTINPUT* pIn, bool fMarks, bool fActivity) {
    const bool afShown[LEGEND_KINDS] = {
        true, true, pIn->levels.fThreshold != 0, pIn->levels.fWarning != 0, fMarks, fActivity, fActivity};
    const int32_t xFirst = m->lMargin + m->unit.cx + 2 * m->lMargin, xLast = pIn->cx - m->lMargin;
    int32_t x = xFirst, cRows = 1;
    for (uint32_t k = 0; k < LEGEND_KINDS; k++) {
        if (!afShown[k]) continue;
        const int32_t cxItem = 2 * m->lLineHeight + m->lMargin / 2 + TextWidth(pIn, PlotLegendText(k));
        if (x > xFirst && x + cxItem > xLast) x = xFirst, cRows++;
        PLOTLEGEND& it = m->aLegend[m->cLegend++];
        it.ulKind = k;
        it.x = x;
        it.xText = x + 2 * m->lLineHeight + m->lMargin / 2;
        it.yBase = pIn->cy - 1 - m->lMargin - m->lAscender - (cRows - 1) * (m->lLineHeight + m->lMargin / 2);
        x += cxItem + 2 * m->lMargin;
    }
    return cRows;
}

double Levels(const PLOTINPUT* pIn, double dTop) {
    if (pIn->levels.fThreshold && pIn->levels.ulThresholdBytes > dTop) dTop = pIn->levels.ulThresholdBytes;
    if (pIn->levels.fWarning && pIn->levels.ulWarningBytes > dTop) dTop = pIn->levels.ulWarningBytes;
    return dTop;
}

} // namespace

const char* PlotLegendText(uint32_t ulKind) {
    static const char* const kTexts[LEGEND_KINDS] = {
        "Swap in use", "Free", "Alarm threshold", "Warning level", "Alarm", "Swapped out", "Swapped in"};
    return ulKind < LEGEND_KINDS ? kTexts[ulKind] : "";
}

int64_t PlotColumnMs(const PLOTMODEL* pModel, int64_t llRangeMs) {
    return pModel->cColumns ? ColumnMs(PlotRangeMs(llRangeMs), pModel->cColumns) : 0;
}

namespace {

// Where the columns come from: gathered afresh for a build, followed for an update.
struct SOURCE {
    HISTORY* pHistory;
    PLOTFOLLOW* pFollow; // null for a build
    PLOTGATHER* pScratch;
    uint64_t ullEpoch;
    int64_t llRange, llNewest;
};

// The columns for c of them, the first guess at their number (iSet 0) or the final (1).
const PLOTGATHER* Columns(SOURCE* s, uint32_t c, int iSet) {
    if (!s->pFollow) {
        Gather(s->pHistory, s->llRange, s->llNewest, c, s->pScratch);
        return s->pScratch;
    }
    PLOTFOLLOW::SET& f = s->pFollow->aSets[iSet];
    if (f.fValid && f.ullEpoch == s->ullEpoch && f.g.c == c && f.g.llColumn == ColumnMs(s->llRange, c) &&
        f.llNewest <= s->llNewest) {
        Advance(s->pHistory, &f.g, f.llNewest, s->llNewest);
        s->pFollow->cAdvanced++;
    } else {
        Gather(s->pHistory, s->llRange, s->llNewest, c, &f.g);
        s->pFollow->cGathered++;
    }
    f.fValid = true;
    f.ullEpoch = s->ullEpoch;
    f.llNewest = s->llNewest;
    return &f.g;
}

void Compose(SOURCE* src, const PLOTINPUT* pIn, PLOTMODEL* m) {
    std::memset(m, 0, sizeof *m);
    const unsigned uUnit = pIn->uUnit <= 2 ? pIn->uUnit : 0;
    const int32_t lh = pIn->lLineHeight > 0 ? pIn->lLineHeight : 1;
    m->cx = pIn->cx, m->cy = pIn->cy;
    m->lLineHeight = lh, m->lAscender = pIn->lAscender, m->lDescender = pIn->lDescender;
    // A one-pixel line at the usual sizes, thicker as the font grows.
    m->lLineWidth = lh >= 26 ? static_cast<int32_t>(std::lround(lh / 17.0)) : 1;
    m->lMargin = lh / 2 > 2 ? lh / 2 : 2;
    const int32_t mg = m->lMargin;

    m->xRight = pIn->cx - 1 - mg - TextWidth(pIn, "00:00") / 2;
    src->llRange = PlotRangeMs(pIn->llRangeMs);
    src->llNewest = 0;
    m->fAny = HistoryNewestEpoch(src->pHistory, &src->llNewest, &src->ullEpoch);
    const int64_t llNewest = src->llNewest;
    // The columns by a first guess at the area's width, which the value labels decide.
    const PLOTGATHER* g = nullptr;
    const uint32_t cGuess = ColumnsFor(m->xRight - 2 * mg - 6 * lh);
    if (m->fAny) g = Columns(src, cGuess, 0);

    // Rows: the legend at the top, the time labels at the bottom, the area between them.
    std::snprintf(m->unit.sz, sizeof m->unit.sz, "%s", kUnitNames[uUnit]);
    m->unit.cx = TextWidth(pIn, m->unit.sz);
    int64_t llMark;
    uint32_t ulKind;
    const bool fMarks =
        m->fAny && HistoryMarks(src->pHistory, g->llLeft, g->llLeft + g->llSpan, &llMark, &ulKind, 1) > 0;
    // The swap activity of the range, and its peak: a band at the bottom when there was any.
    HISTRATES range{};
    if (m->fAny) HistoryActivityColumns(src->pHistory, llNewest - src->llRange, src->llRange + 1, 1, &range);
    const double dPeak = range.dIn > range.dOut ? range.dIn : range.dOut;
    m->fActivity = dPeak > 0;
    const int32_t cRows = Legend(m, pIn, fMarks, m->fActivity);
    m->yTop = pIn->cy - 1 - mg - cRows * lh - (cRows - 1) * (mg / 2) - mg;
    m->yBottom = mg + lh + mg / 2;
    m->yZero = m->yBottom;
    if (m->fActivity) {
        m->cyActivityHalf = lh;
        m->yActivityMid = m->yBottom + lh;
        m->yZero = m->yBottom + 2 * lh + mg / 2;
        if (dPeak >= 10)
            FormatThousandsLabel(&m->activityPeak, pIn, dPeak);
        else
            std::snprintf(m->activityPeak.sz, sizeof m->activityPeak.sz, "%.1f pages/s", dPeak);
        m->activityPeak.cx = TextWidth(pIn, m->activityPeak.sz);
    }
    if (m->yTop - m->yZero < 2 * lh) m->yTop = m->yZero + 2 * lh;
    double dTopBytes =
        ValueAxis(m, pIn, uUnit, Levels(pIn, m->fAny ? LargestBytes(g->a, g->c, g->before) : 0));
    if (m->xRight - m->xLeft < 2 * lh) m->xRight = m->xLeft + 2 * lh;
    const uint32_t cColumns = ColumnsFor(m->xRight - m->xLeft);
    if (m->fAny && cColumns != cGuess) {
        g = Columns(src, cColumns, 1);
        // What the other columns left out at the edge may reach higher: the axis follows, and
        // its labels push the area's left edge, never its columns.
        const double dTop = Levels(pIn, LargestBytes(g->a, g->c, g->before));
        if (dTop >= dTopBytes) dTopBytes = ValueAxis(m, pIn, uUnit, dTop);
    }

    m->fThreshold = pIn->levels.fThreshold;
    if (m->fThreshold)
        m->yThreshold = ValueY(m, static_cast<double>(pIn->levels.ulThresholdBytes), dTopBytes);
    m->fWarning = pIn->levels.fWarning;
    if (m->fWarning) m->yWarning = ValueY(m, static_cast<double>(pIn->levels.ulWarningBytes), dTopBytes);

    if (!m->fAny) return;
    TimeTicks(m, pIn, g->llLeft, g->llSpan);
    Marks(m, src->pHistory, g->llLeft, g->llSpan);
    m->cColumns = g->c;
    ColumnOf(m, g->before, dTopBytes, &m->before);
    for (uint32_t i = 0; i < g->c; i++)
        ColumnOf(m, g->a[i], dTopBytes, &m->aColumns[i]);
    m->xNewest = m->xLeft + static_cast<int32_t>((llNewest - g->llLeft) * (m->xRight - m->xLeft) / g->llSpan);
    if (!m->fActivity) return;
    for (uint32_t i = 0; i < g->c; i++) {
        const HISTRATES& r = g->aRates[i];
        if (!r.fAny) continue;
        m->aActivity[i][0] = ActivityPixels(r.dOut, dPeak, m->cyActivityHalf);
        m->aActivity[i][1] = ActivityPixels(r.dIn, dPeak, m->cyActivityHalf);
    }
}

} // namespace

void BuildPlotModel(HISTORY* pHistory, const PLOTINPUT* pIn, PLOTGATHER* pScratch, PLOTMODEL* pModel) {
    SOURCE src{pHistory, nullptr, pScratch, 0, 0, 0};
    Compose(&src, pIn, pModel);
}

void UpdatePlotModel(HISTORY* pHistory, const PLOTINPUT* pIn, PLOTFOLLOW* pFollow, PLOTMODEL* pModel) {
    SOURCE src{pHistory, pFollow, nullptr, 0, 0, 0};
    Compose(&src, pIn, pModel);
}
