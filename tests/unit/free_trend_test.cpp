// The estimate of the time left, on synthetic series of the free space.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "case_name.h"
#include "free_trend.h"

namespace {

constexpr double MB = 1048576.0;

// A small deterministic noise in [-1, 1], the same on every run.
double Noise(int i) {
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return static_cast<double>(x % 2001) / 1000.0 - 1.0;
}

struct Series {
    const char* pszName;
    double (*freeAt)(double t, int i); // bytes at t seconds, the i-th measurement
    double dInterval;
    double dDuration;
    double dExpected;  // seconds left to 100 MB, -1 for no estimate
    double dTolerance; // a fraction of the expected time
};

const Series kSeries[] = {
    // 1 MB a second from 1,000 MB: at 120 s, 880 MB, 780 s from 100 MB.
    {"SteadyFall", [](double t, int) { return 1000 * MB - MB * t; }, 2.5, 120, 780, 0.01},
    {"SteadyFallAtAShortInterval", [](double t, int) { return 1000 * MB - MB * t; }, 0.1, 120, 780, 0.01},
    {"NotBeforeAMinuteOfSamples", [](double t, int) { return 1000 * MB - MB * t; }, 2.5, 50, -1, 0},
    {"AFlatSpace", [](double, int) { return 1000 * MB; }, 2.5, 300, -1, 0},
    // One burst of 300 MB, flat before and after: no fall to extrapolate.
    {"ASingleJumpOnAFlatSpaceIsIgnored", [](double t, int) { return t < 60 ? 1000 * MB : 700 * MB; }, 2.5,
     200, -1, 0},
    // 1 MB a second with a 200 MB jump at 80 s: at 150 s 650 MB, 550 s at the rate before and after.
    {"ASingleJumpInAFallIsLeftOut",
     [](double t, int) { return 1000 * MB - MB * t - (t >= 80 ? 200 * MB : 0); }, 2.5, 150, 550, 0.02},
    // 100 MB every 20 s, a fall in steps, 5 MB a second: at 200 s 0 MB... measured to 150 s,
    // 300 MB left, 40 s; steps are the trend here.
    {"JumpsThatGoOnAreTheTrend", [](double t, int) { return 1050 * MB - 100 * MB * std::floor(t / 20.0); },
     2.5, 150, 40, 0.5},
    // A rise of 100 MB at 100 s begins the trend anew: too few samples after it.
    {"ARiseResets", [](double t, int) { return 1000 * MB - MB * t + (t >= 100 ? 150 * MB : 0); }, 2.5, 130,
     -1, 0},
    {"NoiseOnAFlatSpaceIsNoFall", [](double, int i) { return 1000 * MB + 2 * MB * Noise(i); }, 2.5, 300, -1,
     0},
    // 0.5 MB a second with 2 MB of noise: at 300 s 850 MB, 1,500 s.
    {"AFallThroughNoise", [](double t, int i) { return 1000 * MB - 0.5 * MB * t + 2 * MB * Noise(i); }, 2.5,
     300, 1500, 0.05},
    {"AtTheLevelAlready", [](double t, int) { return 200 * MB - MB * t; }, 2.5, 120, 0, 0},
};

class FreeTrendSeries : public ::testing::TestWithParam<Series> {};

TEST_P(FreeTrendSeries, EstimatesTheTimeLeft) {
    const Series& s = GetParam();
    FREETREND trend;
    ResetFreeTrend(&trend);
    int i = 0;
    for (double t = 0; t <= s.dDuration + 1e-9; t += s.dInterval, i++)
        AddFreeSample(&trend, t, static_cast<uint64_t>(std::max(0.0, s.freeAt(t, i))));
    const double dLeft = FreeTrendSecondsLeft(&trend, static_cast<uint64_t>(100 * MB));
    if (s.dExpected < 0)
        EXPECT_LT(dLeft, 0);
    else
        EXPECT_NEAR(dLeft, s.dExpected, s.dExpected * s.dTolerance + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Series, FreeTrendSeries, ::testing::ValuesIn(kSeries), testsupport::CaseName());

// The window keeps its last ten minutes: a fall that stopped long ago is forgotten.
TEST(FreeTrend, OnlyTheWindowCounts) {
    FREETREND trend;
    ResetFreeTrend(&trend);
    double t = 0;
    for (; t < 300; t += 2.5)
        AddFreeSample(&trend, t, static_cast<uint64_t>(1000 * MB - MB * t));
    EXPECT_GT(FreeTrendSecondsLeft(&trend, static_cast<uint64_t>(100 * MB)), 0);
    for (; t < 300 + TREND_WINDOW_SECONDS + 10; t += 2.5)
        AddFreeSample(&trend, t, static_cast<uint64_t>(700 * MB));
    EXPECT_LT(FreeTrendSecondsLeft(&trend, static_cast<uint64_t>(100 * MB)), 0);
    EXPECT_LE(trend.cSamples, static_cast<ULONG>(TREND_SAMPLES));
}

} // namespace
