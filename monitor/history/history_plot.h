// The history's plot: what it shows, worked out from the store in pixels, and its drawing.
#pragma once

#include <cstdint>

#include "history_store.h"
#include "host/hwin_paint.h"
#include "monitor.h"

#define PLOT_MAX_COLUMNS 2048 // a wider plot draws a column over several pixels
#define PLOT_MAX_VALUE_TICKS 6
#define PLOT_MAX_TIME_TICKS 16
#define PLOT_MAX_MARKS 128
#define PLOT_POINTS (4 * PLOT_MAX_COLUMNS + 4) // the most points a series' line passes

// The colours of the plot, 0xRRGGBB.
#define PLOT_BACKGROUND 0xFFFFFFu
#define PLOT_TEXT 0x000000u
#define PLOT_FRAME 0x808080u
#define PLOT_GRID 0xE0E0E0u
#define PLOT_SWAP 0xC01010u      // the swap in use
#define PLOT_FREE 0x1060C0u      // the free space
#define PLOT_THRESHOLD 0xE07800u // the free-space alarm's threshold
#define PLOT_WARNING 0xB89000u   // the warning level
#define PLOT_MARK 0x8020A0u      // the moments an alarm fired
#define PLOT_SWAP_OUT 0x20A020u  // pages swapped out a second
#define PLOT_SWAP_IN 0x00A0B0u   // pages swapped in a second

// The levels drawn across the plot, in bytes of free space: the free-space alarm's threshold,
// and the warning level once one is set.
struct PLOTLEVELS {
    BOOL32 fThreshold;
    uint64_t ulThresholdBytes;
    BOOL32 fWarning;
    uint64_t ulWarningBytes;
};
// The levels the settings ask for now.
PLOTLEVELS QueryPlotLevels(const WINDATA* pWinData);

// What the plot is drawn from, besides the store.
struct PLOTINPUT {
    int32_t cx, cy; // the plot window's size
    int32_t lLineHeight, lAscender, lDescender;
    int64_t llRangeMs; // how far back the plot reaches
    unsigned uUnit;    // of the value axis: 0 bytes, 1 kilobytes, 2 megabytes
    CHAR chThousands;  // the separator of its labels
    PLOTLEVELS levels;
    int32_t (*pfnTextWidth)(void* pv, const char* psz); // in the plot's font
    void* pvText;
};

struct PLOTTEXT {
    int32_t lAt; // the tick's y (values) or x (times)
    int32_t cx;  // the label's width
    char sz[28];
};
// A pixel column of a series: the y of its smallest, largest and last figure.
struct PLOTCOLUMN {
    int16_t aySwap[3];
    int16_t ayFree[3];
    uint16_t fData;
};
struct PLOTMARK {
    int32_t x;
    uint32_t ulKind;
};
// The legend's items, in rows as wide as the window.
enum : uint32_t {
    LEGEND_SWAP,
    LEGEND_FREE,
    LEGEND_THRESHOLD,
    LEGEND_WARNING,
    LEGEND_MARK,
    LEGEND_SWAP_OUT,
    LEGEND_SWAP_IN,
    LEGEND_KINDS
};
struct PLOTLEGEND {
    int32_t x, yBase; // where its line begins, and its text's baseline
    uint32_t ulKind;  // LEGEND_*
    int32_t xText;
};

// Everything a paint draws, in the plot window's pixels (origin lower left); the same figures
// and settings give the same bytes, so that a refresh can tell whether the picture changes.
struct PLOTMODEL {
    int32_t cx, cy;
    int32_t lLineHeight, lAscender, lDescender, lLineWidth, lMargin;
    int32_t xLeft, xRight, yBottom, yTop; // the frame of the plotted area, on its pixels
    int32_t yZero;                        // the value axis' 0: yBottom, or above the activity
    PLOTTEXT unit;                        // the unit of the value axis
    uint32_t cLegend;
    PLOTLEGEND aLegend[LEGEND_KINDS];
    uint32_t cValueTicks;
    PLOTTEXT aValueTicks[PLOT_MAX_VALUE_TICKS + 1];
    uint32_t cTimeTicks;
    PLOTTEXT aTimeTicks[PLOT_MAX_TIME_TICKS];
    BOOL32 fThreshold, fWarning;
    int32_t yThreshold, yWarning;
    uint32_t cMarks;
    PLOTMARK aMarks[PLOT_MAX_MARKS];
    BOOL32 fAny;       // something to draw
    PLOTCOLUMN before; // what stood at the left edge
    int32_t xNewest;   // where the newest measurement is
    uint32_t cColumns;
    PLOTCOLUMN aColumns[PLOT_MAX_COLUMNS];
    // The swap activity, when there was any in the range: a band at the bottom of the area from
    // yBottom to yZero, pages swapped out a second upward from its middle and in downward, each
    // column's highest rate scaled to the range's peak; the peak's label at its top.
    BOOL32 fActivity;
    int32_t yActivityMid, cyActivityHalf;
    PLOTTEXT activityPeak;
    int16_t aActivity[PLOT_MAX_COLUMNS][2]; // pixels out and in
};

// The figures of a plot's columns as the store gave them: c columns of llColumn ms from llLeft.
struct PLOTGATHER {
    uint32_t c;
    int64_t llColumn, llSpan, llLeft;
    HISTFIGURES before; // the last figures before llLeft
    HISTFIGURES a[PLOT_MAX_COLUMNS];
    HISTRATES aRates[PLOT_MAX_COLUMNS]; // the swap activity
};
// The columns of an open plot, followed from measurement to measurement: the first guess at
// their number and the final one, each as gathered at the store's epoch and newest measurement.
struct PLOTFOLLOW {
    struct SET {
        bool fValid;
        uint64_t ullEpoch;
        int64_t llNewest;
        PLOTGATHER g;
    } aSets[2];
    uint64_t cGathered, cAdvanced; // how often the store was walked for a set, and a set followed
};

// Works out the plot: the last llRangeMs up to the newest measurement, the value axis from 0 to
// a round number above the largest figure and level shown. Walks the store.
void BuildPlotModel(HISTORY* pHistory, const PLOTINPUT* pIn, PLOTGATHER* pScratch, PLOTMODEL* pModel);
// The same plot, from columns followed since the last update: only the columns that the new
// measurements, the hour's condensing and the day's end touch are gathered again, unless the
// size, the range or the store's epoch changed. pFollow starts zeroed.
void UpdatePlotModel(HISTORY* pHistory, const PLOTINPUT* pIn, PLOTFOLLOW* pFollow, PLOTMODEL* pModel);
// The milliseconds a column of the model covers for a range of llRangeMs; 0 when it has none.
int64_t PlotColumnMs(const PLOTMODEL* pModel, int64_t llRangeMs);
// Draws it inside a paint; aPoints holds PLOT_POINTS. Allocates nothing.
void DrawPlot(HDRAW hdraw, const PLOTMODEL* pModel, HwPoint* aPoints);
// The legend's words for an item.
const char* PlotLegendText(uint32_t ulKind);
