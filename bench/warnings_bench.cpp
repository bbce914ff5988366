// What the warnings cost a cycle on the main thread: the trend's sample and estimate over a
// full window, the level, and the two notices' rules (no notice going out).
#include <benchmark/benchmark.h>

#include <cmath>

#include "free_trend.h"
#include "notice_rules.h"
#include "warn_levels.h"

namespace {

constexpr double MB = 1048576.0;

// A full window of a slow fall with noise, so that every cycle fits the line through all of it.
void FillTrend(FREETREND* pTrend, double* pdTime) {
    ResetFreeTrend(pTrend);
    double t = 0;
    for (int i = 0; i < 2 * TREND_SAMPLES; i++, t += 2.5)
        AddFreeSample(pTrend, t, static_cast<uint64_t>(3000 * MB - 0.2 * MB * t + MB * std::sin(i)));
    *pdTime = t;
}

// At the interval given in milliseconds: at 2.5 s every measurement is kept and fitted, at
// 100 ms one in 24.
void BM_FreeTrendCycle(benchmark::State& state) {
    FREETREND trend;
    double t;
    FillTrend(&trend, &t);
    const double dInterval = static_cast<double>(state.range(0)) / 1000.0;
    int i = 0;
    for (auto _ : state) {
        AddFreeSample(&trend, t, static_cast<uint64_t>(3000 * MB - 0.2 * MB * t + MB * std::sin(i++)));
        benchmark::DoNotOptimize(FreeTrendSecondsLeft(&trend, static_cast<uint64_t>(100 * MB)));
        t += dInterval;
    }
    state.counters["samples"] = trend.cSamples;
}
BENCHMARK(BM_FreeTrendCycle)->Arg(2500)->Arg(100);

// The rest of a cycle's warnings: the level and both rules.
void BM_WarningRulesCycle(benchmark::State& state) {
    NOTICESTATE critical{}, trendNotice{};
    ULONG ulLevel = WARNLEVEL_NONE;
    double t = 0;
    for (auto _ : state) {
        const uint64_t ulFree = static_cast<uint64_t>(900 * MB);
        ulLevel =
            NextWarnLevel(ulLevel, ulFree, static_cast<uint64_t>(800 * MB), static_cast<uint64_t>(100 * MB));
        benchmark::DoNotOptimize(CriticalNoticeStep(&critical, true, false, ulLevel, ulFree, t));
        benchmark::DoNotOptimize(TrendNoticeStep(&trendNotice, true, false, ulLevel, 4000.0, 15, t));
        t += 2.5;
    }
}
BENCHMARK(BM_WarningRulesCycle);

} // namespace
