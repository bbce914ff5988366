// The trend of the free space: the recent measurements and, from a least-squares line through
// them, the time until the free space reaches a level.
#pragma once

#include <cstdint>

#include "monitor.h"

// The window the line is fitted over, and the samples kept of it: at shorter intervals a
// measurement is kept only when TREND_WINDOW_SECONDS / TREND_SAMPLES have passed since the
// last one kept, so that the window stays whole.
#define TREND_SAMPLES 256
#define TREND_WINDOW_SECONDS 600.0
// No estimate before the samples span this long, nor from fewer of them.
#define TREND_MIN_SPAN_SECONDS 60.0
#define TREND_MIN_SAMPLES 8
// A step between two samples counts as a jump when it exceeds both this and
// TREND_JUMP_FACTOR times the median step; the space counts as risen when it is this much, or
// TREND_RISE_FACTOR median steps, above the least seen since the trend began.
#define TREND_JUMP_FLOOR_BYTES (16.0 * 1048576.0)
#define TREND_JUMP_FACTOR 8.0
#define TREND_RISE_FLOOR_BYTES (8.0 * 1048576.0)
#define TREND_RISE_FACTOR 4.0
// The line's fall over the window must exceed this many standard deviations of the samples
// around it, or the fall is noise.
#define TREND_SIGNIFICANCE 3.0

// The samples since the trend began, oldest first from iFirst, in a ring. Times are seconds
// of a monotonic clock.
struct FREETREND {
    double adTime[TREND_SAMPLES];
    double adFree[TREND_SAMPLES];
    ULONG cSamples;
    ULONG iFirst;
    double dLeastFree; // the least free space since the trend began
    double dLastTime;  // the latest measurement, kept or not
    double dLastFree;
    double dMedianStep; // the median size of the steps between the samples kept
    double dSlope;      // the fitted line's fall in bytes a second, 0 for no estimate
    ULONG cResets;      // how often a rise began the trend anew
};

void ResetFreeTrend(FREETREND* pTrend);
// Adds a measurement; a rise above the least free space seen begins the trend anew with it.
void AddFreeSample(FREETREND* pTrend, double dTime, uint64_t ulFreeBytes);
// The seconds until the free space reaches ulLevelBytes at the trend's rate: 0 when it is
// there already, -1 when there is no estimate (too few samples or too short a span, a free
// space that does not fall, or a fall within the noise). A single jump in the window is
// left out of the fit: the line runs through the samples before and after it.
double FreeTrendSecondsLeft(const FREETREND* pTrend, uint64_t ulLevelBytes);
// The same from a trend's slope (dSlope, 0 for no estimate) and the free space measured last.
double TrendSecondsLeft(double dSlope, double dFreeBytes, uint64_t ulLevelBytes);
