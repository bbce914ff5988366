// The open plot follows the store measurement by measurement: after every measurement its model
// is byte for byte the one a build from the whole store gives, while the store is walked again
// only where the size, the range or the store's epoch changed.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "history_plot.h"
#include "history_store.h"

namespace {

constexpr int64_t kStart = 1798200000000; // 2026-12-25, about
constexpr int64_t kMinute = 60000, kHour = 60 * kMinute;

struct StoreDeleter {
    void operator()(HISTORY* p) const { HistoryDestroy(p); }
};
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// The models and the columns behind them: too large for the stack.
struct Room {
    PLOTFOLLOW follow;
    PLOTGATHER scratch;
    PLOTMODEL followed;
    PLOTMODEL built;
};

int32_t Width(void*, const char* psz) {
    return static_cast<int32_t>(std::strlen(psz)) * 7;
}

PLOTINPUT Input(int64_t llRangeMs, int32_t cx) {
    PLOTINPUT in{};
    in.cx = cx, in.cy = 276;
    in.lLineHeight = 17, in.lAscender = 13, in.lDescender = 4;
    in.llRangeMs = llRangeMs;
    in.chThousands = ',';
    in.levels = {1, 2 * 1048576ull, 0, 0};
    in.pfnTextWidth = Width;
    return in;
}

enum Shape { STEADY, RISING, FALLING, WAVE, SWAPPING }; // SWAPPING: a wave, and swap activity

uint64_t SwapAt(Shape shape, int64_t i) {
    switch (shape) {
    case STEADY: return 3ull << 20;
    case RISING: return (1ull << 20) + static_cast<uint64_t>(i) * 4096;
    case FALLING: return (64ull << 20) - static_cast<uint64_t>(i) * 4096;
    case WAVE:
    case SWAPPING: return (8ull << 20) + static_cast<uint64_t>((i * 7919) % 1000) * 8192;
    }
    return 0;
}

// Measures at t: the figures, and for SWAPPING the swap activity, in bursts with quiet between.
void Measure(HISTORY* p, Shape shape, int64_t t, int64_t i) {
    HistoryAdd(p, t, SwapAt(shape, i), (100ull << 20) - SwapAt(shape, i));
    if (shape != SWAPPING) return;
    const bool fBurst = (i / 17) % 3 == 0;
    HistoryActivity(p, t, fBurst ? static_cast<double>((i * 31) % 200) : 0,
                    fBurst ? static_cast<double>(i % 997) : 0);
}

struct Case {
    const char* name;
    int64_t llRangeMs;
    int64_t llIntervalMs;
    int64_t llFilledMs;   // measured before the plot opens
    int64_t llFollowedMs; // measured while it is open
    Shape shape;
    int64_t llGapAtMs, llGapMs; // nothing measured for llGapMs from llGapAtMs on (followed time)
    int64_t llBackAtMs;         // the clock set back a minute here (followed time), 0 never
    int64_t llResizeAtMs;       // the plot made narrower here, 0 never
    uint64_t cMostGathered;     // how often the store may be walked for a column set
    int cPerLook;               // measurements between two looks of the plot
};

const Case kCases[] = {
    {"steady", kHour, 2500, 10 * kMinute, 10 * kMinute, STEADY, 0, 0, 0, 0, 2, 1},
    {"rising", kHour, 2500, 10 * kMinute, 10 * kMinute, RISING, 0, 0, 0, 0, 2, 1},
    {"falling", kHour, 1000, 5 * kMinute, 5 * kMinute, FALLING, 0, 0, 0, 0, 2, 1},
    {"a gap", kHour, 2500, 10 * kMinute, 20 * kMinute, WAVE, 5 * kMinute, 7 * kMinute, 0, 0, 2, 1},
    {"a gap wider than the plot", kHour, 2500, 10 * kMinute, 90 * kMinute, WAVE, 5 * kMinute, 70 * kMinute, 0,
     0, 2, 1},
    {"new columns at a fast rate", kHour, 100, 2 * kMinute, 2 * kMinute, WAVE, 0, 0, 0, 0, 2, 1},
    {"several measurements a look", kHour, 1000, 5 * kMinute, 10 * kMinute, WAVE, 0, 0, 0, 0, 2, 7},
    {"several a look, condensing inside six hours", 6 * kHour, 2000, 58 * kMinute, 8 * kMinute, WAVE, 0, 0, 0,
     0, 2, 5},
    // Past the hour each measurement condenses the oldest into a half minute: at the plot's left
    // edge at an hour, inside it at six hours and a day.
    {"condensing at the hour's edge", kHour, 5000, 58 * kMinute, 6 * kMinute, WAVE, 0, 0, 0, 0, 2, 1},
    {"condensing inside six hours", 6 * kHour, 5000, 58 * kMinute, 8 * kMinute, RISING, 0, 0, 0, 0, 2, 1},
    {"condensing inside a day", 24 * kHour, 7000, 58 * kMinute, 8 * kMinute, WAVE, 2 * kMinute, 3 * kMinute,
     0, 0, 2, 1},
    {"the day's end at the left edge", 24 * kHour, 30000, 24 * kHour + 10 * kMinute, 20 * kMinute, WAVE, 0, 0,
     0, 0, 2, 1},
    {"the day's end behind a gap", kHour, 30000, 10 * kMinute, 24 * kHour + 30 * kMinute, WAVE, 5 * kMinute,
     23 * kHour + 50 * kMinute, 0, 0, 2, 1},
    {"the clock set back", 6 * kHour, 5000, 65 * kMinute, 4 * kMinute, WAVE, 0, 0, 2 * kMinute, 0, 4, 1},
    {"the plot resized", kHour, 2500, 10 * kMinute, 4 * kMinute, RISING, 0, 0, 0, 2 * kMinute, 4, 1},
    // The swap activity: the newest minute's column gathered again as its peak grows, the band
    // coming and going with the bursts in the range.
    {"swapping", kHour, 2500, 10 * kMinute, 20 * kMinute, SWAPPING, 0, 0, 0, 0, 2, 1},
    {"swapping, several a look", 10 * kMinute, 1000, 5 * kMinute, 10 * kMinute, SWAPPING, 0, 0, 0, 0, 2, 3},
    {"swapping behind a gap", 6 * kHour, 5000, 58 * kMinute, 30 * kMinute, SWAPPING, 5 * kMinute, 7 * kMinute,
     0, 0, 2, 1},
    {"swapping through a day's end", 24 * kHour, 30000, 24 * kHour + 10 * kMinute, 20 * kMinute, SWAPPING, 0,
     0, 0, 0, 2, 1},
    {"swapping, the clock set back", 6 * kHour, 5000, 65 * kMinute, 4 * kMinute, SWAPPING, 0, 0, 2 * kMinute,
     0, 4, 1},
};

class HistoryPlotFollow : public ::testing::TestWithParam<Case> {};

TEST_P(HistoryPlotFollow, EqualsABuildAfterEveryMeasurement) {
    const Case& c = GetParam();
    std::unique_ptr<HISTORY, StoreDeleter> store(HistoryCreate());
    std::unique_ptr<Room, FreeDeleter> room(static_cast<Room*>(std::calloc(1, sizeof(Room))));
    ASSERT_TRUE(store && room);
    int64_t t = kStart, i = 0;
    for (; t < kStart + c.llFilledMs; t += c.llIntervalMs, i++)
        Measure(store.get(), c.shape, t, i);
    HistoryMark(store.get(), t - 3 * kMinute, HISTMARK_FREE);

    PLOTINPUT in = Input(c.llRangeMs, 440);
    UpdatePlotModel(store.get(), &in, &room->follow, &room->followed);
    const int64_t tOpened = t;
    bool fBack = false, fResized = false;
    int cSteps = 0, cAdded = 0, cActivity = 0;
    while (t < tOpened + c.llFollowedMs) {
        const int64_t llFollowed = t - tOpened;
        if (c.llGapMs && llFollowed >= c.llGapAtMs && llFollowed < c.llGapAtMs + c.llGapMs) {
            t += c.llIntervalMs;
            continue;
        }
        if (c.llBackAtMs && !fBack && llFollowed >= c.llBackAtMs) t -= kMinute, fBack = true;
        if (c.llResizeAtMs && !fResized && llFollowed >= c.llResizeAtMs)
            in = Input(c.llRangeMs, 300), fResized = true;
        Measure(store.get(), c.shape, t, i);
        if (i % 97 == 0) HistoryMark(store.get(), t, i % 2 ? HISTMARK_GROW : HISTMARK_WARNING);
        if (++cAdded % c.cPerLook != 0) {
            t += c.llIntervalMs, i++;
            continue;
        }
        UpdatePlotModel(store.get(), &in, &room->follow, &room->followed);
        BuildPlotModel(store.get(), &in, &room->scratch, &room->built);
        ASSERT_EQ(room->followed.cColumns, room->built.cColumns) << c.name << " at " << llFollowed << " ms";
        ASSERT_EQ(std::memcmp(&room->followed, &room->built, sizeof room->built), 0)
            << c.name << ": the followed model differs from a build at " << llFollowed << " ms";
        if (room->built.fActivity) cActivity++;
        t += c.llIntervalMs, i++, cSteps++;
    }
    EXPECT_GT(cSteps, 10);
    EXPECT_LE(room->follow.cGathered, c.cMostGathered) << "the store was walked again";
    EXPECT_GT(room->follow.cAdvanced, static_cast<uint64_t>(cSteps) / 2);
    if (c.shape == SWAPPING) {
        EXPECT_GT(cActivity, cSteps / 4) << "the band was drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, HistoryPlotFollow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string s = param.param.name;
                             for (char& ch : s)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return s;
                         });

} // namespace
