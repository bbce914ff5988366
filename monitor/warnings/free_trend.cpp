// The trend of the free space and its least-squares estimate of the time left.
#include "free_trend.h"

#include <algorithm>
#include <cmath>

namespace {

ULONG Slot(const FREETREND* pTrend, ULONG i) {
    return (pTrend->iFirst + i) % TREND_SAMPLES;
}

// The median of the steps' sizes between kept samples, 0 with fewer than two samples.
double MedianStep(const FREETREND* pTrend, double* adSteps) {
    if (pTrend->cSamples < 2) return 0.0;
    const ULONG cSteps = pTrend->cSamples - 1;
    for (ULONG i = 0; i < cSteps; i++)
        adSteps[i] = std::fabs(pTrend->adFree[Slot(pTrend, i + 1)] - pTrend->adFree[Slot(pTrend, i)]);
    std::nth_element(adSteps, adSteps + cSteps / 2, adSteps + cSteps);
    return adSteps[cSteps / 2];
}

void Keep(FREETREND* pTrend, double dTime, double dFree) {
    if (pTrend->cSamples == TREND_SAMPLES) {
        pTrend->iFirst = (pTrend->iFirst + 1) % TREND_SAMPLES;
        pTrend->cSamples--;
    }
    const ULONG i = Slot(pTrend, pTrend->cSamples);
    pTrend->adTime[i] = dTime;
    pTrend->adFree[i] = dFree;
    pTrend->cSamples++;
}

} // namespace

static double FittedFall(const FREETREND* pTrend);

void ResetFreeTrend(FREETREND* pTrend) {
    const ULONG cResets = pTrend->cResets;
    *pTrend = FREETREND{};
    pTrend->cResets = cResets;
}

void AddFreeSample(FREETREND* pTrend, double dTime, uint64_t ulFreeBytes) {
    const double dFree = static_cast<double>(ulFreeBytes);
    if (pTrend->cSamples) {
        // dMedianStep is the median of the samples as they stand: it is worked out anew at
        // every change of them, below.
        const double dRise = std::max(TREND_RISE_FLOOR_BYTES, TREND_RISE_FACTOR * pTrend->dMedianStep);
        // A clock that went back, or a rise: the trend begins anew from this sample.
        if (dTime < pTrend->dLastTime || dFree > pTrend->dLeastFree + dRise) {
            ResetFreeTrend(pTrend);
            pTrend->cResets++;
        }
    }
    pTrend->dLastTime = dTime;
    pTrend->dLastFree = dFree;
    if (!pTrend->cSamples || dFree < pTrend->dLeastFree) pTrend->dLeastFree = dFree;
    bool fChanged = false;
    while (pTrend->cSamples && dTime - pTrend->adTime[pTrend->iFirst] > TREND_WINDOW_SECONDS) {
        pTrend->iFirst = (pTrend->iFirst + 1) % TREND_SAMPLES;
        pTrend->cSamples--;
        fChanged = true;
    }
    const double dSpacing = TREND_WINDOW_SECONDS / TREND_SAMPLES;
    if (!pTrend->cSamples || dTime - pTrend->adTime[Slot(pTrend, pTrend->cSamples - 1)] >= dSpacing) {
        Keep(pTrend, dTime, dFree);
        fChanged = true;
    }
    // Once for each change of the samples, not for every measurement: the median step, which
    // the next rise's test and the fit use, and the line.
    if (fChanged) {
        double adSteps[TREND_SAMPLES];
        pTrend->dMedianStep = MedianStep(pTrend, adSteps);
        pTrend->dSlope = FittedFall(pTrend);
    }
}

// The fall of the line through the samples in bytes a second (negative), or 0 when there is no
// estimate.
static double FittedFall(const FREETREND* pTrend) {
    const ULONG n = pTrend->cSamples;
    if (n < TREND_MIN_SAMPLES) return 0.0;
    const double dT0 = pTrend->adTime[Slot(pTrend, 0)];
    const double dSpan = pTrend->adTime[Slot(pTrend, n - 1)] - dT0;
    if (dSpan < TREND_MIN_SPAN_SECONDS) return 0.0;

    // One jump is left out: the samples before it are moved by its size.
    const double dJump = std::max(TREND_JUMP_FLOOR_BYTES, TREND_JUMP_FACTOR * pTrend->dMedianStep);
    ULONG cJumps = 0, iJump = 0;
    for (ULONG i = 1; i < n; i++) {
        if (std::fabs(pTrend->adFree[Slot(pTrend, i)] - pTrend->adFree[Slot(pTrend, i - 1)]) > dJump) {
            cJumps++;
            iJump = i;
        }
    }
    // The jump's step less the mean of the others, the trend's own part of it.
    double dShift = 0.0;
    if (cJumps == 1) {
        const double dStep = pTrend->adFree[Slot(pTrend, iJump)] - pTrend->adFree[Slot(pTrend, iJump - 1)];
        const double dAll = pTrend->adFree[Slot(pTrend, n - 1)] - pTrend->adFree[Slot(pTrend, 0)];
        dShift = dStep - (n > 2 ? (dAll - dStep) / (n - 2) : 0.0);
    } else {
        iJump = 0;
    }
    auto value = [&](ULONG i) { return pTrend->adFree[Slot(pTrend, i)] + (i < iJump ? dShift : 0.0); };

    double dMeanT = 0, dMeanF = 0;
    for (ULONG i = 0; i < n; i++) {
        dMeanT += pTrend->adTime[Slot(pTrend, i)] - dT0;
        dMeanF += value(i);
    }
    dMeanT /= n;
    dMeanF /= n;
    double dStt = 0, dStf = 0;
    for (ULONG i = 0; i < n; i++) {
        const double dt = pTrend->adTime[Slot(pTrend, i)] - dT0 - dMeanT;
        dStt += dt * dt;
        dStf += dt * (value(i) - dMeanF);
    }
    if (dStt <= 0) return 0.0;
    const double dSlope = dStf / dStt; // bytes a second
    if (dSlope >= 0) return 0.0;
    double dResidual = 0;
    for (ULONG i = 0; i < n; i++) {
        const double dFit = dMeanF + dSlope * (pTrend->adTime[Slot(pTrend, i)] - dT0 - dMeanT);
        dResidual += (value(i) - dFit) * (value(i) - dFit);
    }
    const double dSigma = std::sqrt(dResidual / n);
    return -dSlope * dSpan <= TREND_SIGNIFICANCE * dSigma ? 0.0 : dSlope;
}

double FreeTrendSecondsLeft(const FREETREND* pTrend, uint64_t ulLevelBytes) {
    return TrendSecondsLeft(pTrend->dSlope, pTrend->dLastFree, ulLevelBytes);
}

double TrendSecondsLeft(double dSlope, double dFreeBytes, uint64_t ulLevelBytes) {
    if (dSlope >= 0) return -1.0;
    const double dAbove = dFreeBytes - static_cast<double>(ulLevelBytes);
    return dAbove <= 0 ? 0.0 : dAbove / -dSlope;
}
