// The history store: what survives an hour, six and a day at every rate, the budget, and a clock
// that goes back or jumps ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "history_store.h"

namespace {

constexpr int64_t kStart = 1798200000000; // 2026-12-25, about
constexpr int64_t kMinute = 60000, kHour = 60 * kMinute, kDay = 24 * kHour;

struct Fed {
    int64_t t;
    uint32_t swapKiB, freeKiB;
};

struct StoreDeleter {
    void operator()(HISTORY* p) const { HistoryDestroy(p); }
};
using Store = std::unique_ptr<HISTORY, StoreDeleter>;

// Figures that differ from measurement to measurement, in whole KiB.
Fed Measurement(int64_t t, int64_t i) {
    return {t, static_cast<uint32_t>(1000 + i % 977), static_cast<uint32_t>(500000 - i % 613)};
}

std::vector<HISTENTRY> Entries(HISTORY* p) {
    std::vector<HISTENTRY> v(HISTORY_RECENT_SLOTS + HISTORY_SPAN_SLOTS + 1);
    v.resize(HistoryEntries(p, v.data(), v.size()));
    return v;
}

// What the store is meant to hold after `fed`, worked out from its rules: the measurements of
// the hour before the newest one by one (the latest HISTORY_RECENT_SLOTS of them), those before
// it in half minutes of the clock, the half minutes that end within the day.
std::vector<HISTENTRY> Expected(const std::vector<Fed>& fed) {
    const int64_t newest = fed.back().t;
    size_t firstRecent = fed.size();
    while (firstRecent > 0 && fed[firstRecent - 1].t > newest - kHour &&
           fed.size() - firstRecent < HISTORY_RECENT_SLOTS)
        firstRecent--;
    std::map<int64_t, HISTFIGURES> spans;
    for (size_t i = 0; i < firstRecent; i++) {
        const Fed& f = fed[i];
        const int64_t start = f.t / HISTORY_SPAN_MS * HISTORY_SPAN_MS;
        if (start + HISTORY_SPAN_MS <= newest - kDay) continue;
        HISTFIGURES& s = spans[start];
        if (!s.fAny) s = {1, {f.swapKiB, f.swapKiB, 0}, {f.freeKiB, f.freeKiB, 0}};
        s.aulSwap[HIST_MIN] = std::min(s.aulSwap[HIST_MIN], f.swapKiB);
        s.aulSwap[HIST_MAX] = std::max(s.aulSwap[HIST_MAX], f.swapKiB);
        s.aulFree[HIST_MIN] = std::min(s.aulFree[HIST_MIN], f.freeKiB);
        s.aulFree[HIST_MAX] = std::max(s.aulFree[HIST_MAX], f.freeKiB);
        s.aulSwap[HIST_LAST] = f.swapKiB;
        s.aulFree[HIST_LAST] = f.freeKiB;
    }
    std::vector<HISTENTRY> out;
    for (const auto& [start, figures] : spans)
        out.push_back({start, true, figures});
    for (size_t i = firstRecent; i < fed.size(); i++) {
        const Fed& f = fed[i];
        out.push_back(
            {f.t, false, {1, {f.swapKiB, f.swapKiB, f.swapKiB}, {f.freeKiB, f.freeKiB, f.freeKiB}}});
    }
    return out;
}

bool Same(const HISTENTRY& a, const HISTENTRY& b) {
    return a.llTime == b.llTime && a.fSpan == b.fSpan &&
           std::equal(a.figures.aulSwap, a.figures.aulSwap + 3, b.figures.aulSwap) &&
           std::equal(a.figures.aulFree, a.figures.aulFree + 3, b.figures.aulFree);
}

void ExpectHolds(HISTORY* p, const std::vector<HISTENTRY>& want) {
    const std::vector<HISTENTRY> got = Entries(p);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++)
        ASSERT_TRUE(Same(got[i], want[i])) << "slot " << i << " of " << got.size() << ": at " << got[i].llTime
                                           << ", expected " << want[i].llTime;
}

TEST(HistoryStore, KeepsTheHourOneByOneAndHalfMinutesBackADayWithinItsBudget) {
    struct Case {
        const char* what;
        int64_t interval, duration;
        size_t recent;       // measurements held one by one
        int64_t reachesBack; // the oldest time held, before the newest
    } const cases[] = {
        {"half an hour at 2.5 s", 2500, 30 * kMinute, 721, 30 * kMinute},
        {"an hour at 2.5 s", 2500, kHour, 1440, kHour},
        {"six hours at 2.5 s", 2500, 6 * kHour, 1440, 6 * kHour},
        {"a day and a half at 2.5 s", 2500, 36 * kHour, 1440, kDay},
        {"a day and an hour at 100 ms", 100, 25 * kHour, HISTORY_RECENT_SLOTS, kDay},
        {"two hours at 30 ms, faster than the fastest interval", 30, 2 * kHour, HISTORY_RECENT_SLOTS,
         2 * kHour},
        {"a day at an hour, the slowest interval", kHour, kDay, 1, kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store(HistoryCreate());
        ASSERT_TRUE(store);
        std::vector<Fed> fed;
        for (int64_t i = 0; i * c.interval <= c.duration; i++) {
            fed.push_back(Measurement(kStart + i * c.interval, i));
            HistoryAdd(store.get(), fed.back().t, uint64_t(fed.back().swapKiB) * 1024,
                       uint64_t(fed.back().freeKiB) * 1024);
        }
        const HISTCOUNTS n = HistoryCounts(store.get());
        EXPECT_EQ(n.cRecent, c.recent);
        EXPECT_LE(n.cSpans, HISTORY_SPAN_SLOTS);
        ExpectHolds(store.get(), Expected(fed));
        const std::vector<HISTENTRY> held = Entries(store.get());
        // A day back: the half minute that the day's edge cuts stays whole.
        EXPECT_LE(held.front().llTime, fed.back().t - c.reachesBack);
        EXPECT_GT(held.front().llTime, fed.back().t - c.reachesBack - HISTORY_SPAN_MS);
    }
    // 519,312 B with the swap activity's minutes (513,528 B without them).
    EXPECT_LE(sizeof(HISTORY), HISTORY_BUDGET_BYTES);
}

// The figures as they are measured, in bytes: held in whole KiB, and 4 TiB at most.
TEST(HistoryStore, HoldsFiguresInKibUpToFourTib) {
    Store store(HistoryCreate());
    HistoryAdd(store.get(), kStart, 1023, UINT64_MAX);
    HistoryAdd(store.get(), kStart + 1000, 4096 + 1023, 4096ull << 30);
    const std::vector<HISTENTRY> held = Entries(store.get());
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[0].figures.aulSwap[HIST_LAST], 0u);
    EXPECT_EQ(held[0].figures.aulFree[HIST_LAST], UINT32_MAX);
    EXPECT_EQ(held[1].figures.aulSwap[HIST_LAST], 4u);
    EXPECT_EQ(held[1].figures.aulFree[HIST_LAST], UINT32_MAX);
}

// The clock set back or ahead between two measurements.
TEST(HistoryStore, AClockSetBackMovesTheHistoryWithItAndOneAheadLeavesWhatFallsOut) {
    struct Case {
        const char* what;
        int64_t step;       // from the last measurement to the next
        bool shifted;       // everything held moves back with the clock
        size_t recentAfter; // measurements of the hour after the step
        bool spansKept;     // what was held stays, condensed
    } const cases[] = {
        {"a second back", -1000, true, 1440 + 1, true},
        {"an hour back", -kHour, true, 1440 + 1, true},
        {"two days back", -2 * kDay, true, 1440 + 1, true},
        {"three hours ahead", 3 * kHour, false, 1, true},
        {"a day ahead", kDay, false, 1, false},
        {"30 days ahead, further than the stored times reach", 30 * kDay, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store(HistoryCreate());
        std::vector<Fed> fed;
        for (int64_t i = 0; i * 2500 <= 2 * kHour; i++) {
            fed.push_back(Measurement(kStart + i * 2500, i));
            HistoryAdd(store.get(), fed.back().t, uint64_t(fed.back().swapKiB) * 1024,
                       uint64_t(fed.back().freeKiB) * 1024);
        }
        HistoryMark(store.get(), fed.back().t - kMinute, HISTMARK_FREE);
        const std::vector<HISTENTRY> before = Entries(store.get());
        const int64_t next = fed.back().t + c.step;
        HistoryAdd(store.get(), next, 7 * 1024, 9 * 1024);
        const std::vector<HISTENTRY> after = Entries(store.get());
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back().llTime, next) << "the new measurement is the newest";
        EXPECT_EQ(HistoryCounts(store.get()).cRecent, c.recentAfter);
        int64_t markAt = 0;
        uint32_t kind = 0;
        const uint32_t marks = HistoryMarks(store.get(), INT64_MIN, INT64_MAX, &markAt, &kind, 1);
        if (c.shifted) {
            // Every slot as it was, the same spacing, at the new clock's time.
            ASSERT_EQ(after.size(), before.size() + 1);
            for (size_t i = 0; i < before.size(); i++) {
                HISTENTRY moved = before[i];
                moved.llTime += c.step;
                ASSERT_TRUE(Same(after[i], moved)) << "slot " << i;
            }
            ASSERT_EQ(marks, 1u);
            EXPECT_EQ(markAt, fed.back().t - kMinute + c.step);
        } else if (c.spansKept) {
            std::vector<Fed> all = fed;
            all.push_back({next, 7, 9});
            ExpectHolds(store.get(), Expected(all));
            EXPECT_EQ(marks, 1u);
        } else {
            EXPECT_EQ(after.size(), 1u) << "nothing of two days ago is left";
            EXPECT_EQ(marks, 0u);
        }
        // Measuring goes on as before from the new time.
        for (int i = 1; i <= 10; i++)
            HistoryAdd(store.get(), next + i * 2500, 1024, 1024);
        EXPECT_EQ(Entries(store.get()).back().llTime, next + 25000);
        // After the clock went back, each new one pushes the oldest out of the hour.
        EXPECT_EQ(HistoryCounts(store.get()).cRecent, c.shifted ? c.recentAfter : c.recentAfter + 10);
    }
}

TEST(HistoryStore, MarksTheAlarmsOfTheDayAndTheLatestWhenThereAreMore) {
    Store store(HistoryCreate());
    HistoryMark(store.get(), kStart, HISTMARK_FREE);
    EXPECT_EQ(HistoryCounts(store.get()).cMarks, 0u) << "before any measurement, a mark has no time to go by";
    HistoryAdd(store.get(), kStart, 1024, 1024);
    for (uint32_t i = 0; i < HISTORY_MARK_SLOTS + 10; i++)
        HistoryMark(store.get(), kStart + i, i % 2 ? HISTMARK_GROW : HISTMARK_FREE);
    std::vector<int64_t> times(HISTORY_MARK_SLOTS + 10);
    std::vector<uint32_t> kinds(times.size());
    ASSERT_EQ(
        HistoryMarks(store.get(), INT64_MIN, INT64_MAX, times.data(), kinds.data(), uint32_t(times.size())),
        uint32_t(HISTORY_MARK_SLOTS));
    EXPECT_EQ(times.front(), kStart + 10) << "the oldest went";
    EXPECT_EQ(kinds.front(), HISTMARK_FREE);
    EXPECT_EQ(HistoryMarks(store.get(), kStart + 100, kStart + 109, times.data(), kinds.data(), 100), 10u);

    HistoryAdd(store.get(), kStart + kDay + 10, 1024, 1024);
    EXPECT_EQ(HistoryCounts(store.get()).cMarks, 0u) << "a day later";
}

// The columns a plot is drawn from: each one's smallest, largest and last figures, a span
// where it begins, and the last figures before the first column.
TEST(HistoryStore, ColumnsGatherWhatEachStretchHeld) {
    Store store(HistoryCreate());
    const int64_t t0 = kStart / HISTORY_SPAN_MS * HISTORY_SPAN_MS;
    const uint32_t swaps[] = {5, 9, 2, 4, 8};
    for (int i = 0; i < 5; i++)
        HistoryAdd(store.get(), t0 + i * 5000, swaps[i] * 1024ull, (100 - swaps[i]) * 1024ull);
    // Ninety minutes later the first five are one span, beginning at t0.
    HistoryAdd(store.get(), t0 + 90 * kMinute, 3 * 1024, 97 * 1024);
    HISTFIGURES columns[3], before{};
    HistoryColumns(store.get(), t0 - kHour, kHour, 3, columns, &before);
    EXPECT_FALSE(before.fAny);
    EXPECT_FALSE(columns[0].fAny);
    ASSERT_TRUE(columns[1].fAny);
    EXPECT_EQ(columns[1].aulSwap[HIST_MIN], 2u);
    EXPECT_EQ(columns[1].aulSwap[HIST_MAX], 9u);
    EXPECT_EQ(columns[1].aulSwap[HIST_LAST], 8u);
    EXPECT_EQ(columns[1].aulFree[HIST_MIN], 91u);
    EXPECT_EQ(columns[1].aulFree[HIST_MAX], 98u);
    ASSERT_TRUE(columns[2].fAny);
    EXPECT_EQ(columns[2].aulSwap[HIST_LAST], 3u);

    HistoryColumns(store.get(), t0 + kHour, kHour, 1, columns, &before);
    ASSERT_TRUE(before.fAny);
    EXPECT_EQ(before.aulSwap[HIST_MIN], 8u) << "the last figure before, not the span's smallest";
    EXPECT_EQ(before.aulSwap[HIST_LAST], 8u);
}

// The swap activity: a minute keeps its highest rates, held in 16 bits within a 2048th of a
// doubling; the ring holds the day's minutes and forgets what wrapped out of it.
TEST(HistoryStore, KeepsEachMinutesHighestSwapActivityBackADay) {
    for (const double rate : {0.0, 0.5, 1.0, 3.0, 100.0, 12345.0, 4e6}) {
        const double back = HistoryActivityRate(HistoryActivityCode(rate));
        EXPECT_NEAR(back, rate, (1 + rate) * 0.0004) << rate;
    }
    EXPECT_EQ(HistoryActivityRate(0), 0.0) << "nothing measured";

    Store store(HistoryCreate());
    const int64_t m0 = kStart / kMinute * kMinute;
    auto column = [&](int64_t left, int64_t width) {
        HISTRATES r{};
        HistoryActivityColumns(store.get(), left, width, 1, &r);
        return r;
    };
    // A minute's peak, in and out apart.
    HistoryActivity(store.get(), m0 + 1000, 10, 400);
    HistoryActivity(store.get(), m0 + 20000, 250, 5);
    HistoryActivity(store.get(), m0 + 59999, 0, 0);
    HISTRATES r = column(m0, kMinute);
    ASSERT_TRUE(r.fAny);
    EXPECT_NEAR(r.dIn, 250, 0.2);
    EXPECT_NEAR(r.dOut, 400, 0.2);
    // A minute overlaps every column it touches; a minute with nothing measured gives nothing.
    HistoryActivity(store.get(), m0 + 2 * kMinute + 5000, 0, 7);
    HISTRATES cols[6];
    HistoryActivityColumns(store.get(), m0 + 30000, 30000, 6, cols);
    EXPECT_TRUE(cols[0].fAny);
    EXPECT_FALSE(cols[1].fAny);
    EXPECT_FALSE(cols[2].fAny);
    EXPECT_TRUE(cols[3].fAny);
    EXPECT_TRUE(cols[4].fAny);
    EXPECT_FALSE(cols[5].fAny);
    EXPECT_NEAR(cols[3].dOut, 7, 0.01);

    // A day's wrap: a minute a day later takes the slot of the first; the minutes between it and
    // the newest one are empty, those of the day are kept.
    for (int64_t m = 3; m < HISTORY_MINUTE_SLOTS; m++)
        HistoryActivity(store.get(), m0 + m * kMinute, 1, 1);
    EXPECT_TRUE(column(m0, kMinute).fAny) << "the first minute is still within the ring";
    HistoryActivity(store.get(), m0 + (HISTORY_MINUTE_SLOTS + 2) * kMinute, 0, 9);
    EXPECT_FALSE(column(m0, 3 * kMinute).fAny) << "the first minutes wrapped out";
    EXPECT_FALSE(column(m0 + HISTORY_MINUTE_SLOTS * kMinute, 2 * kMinute).fAny) << "the minutes passed";
    r = column(m0 + (HISTORY_MINUTE_SLOTS + 2) * kMinute, kMinute);
    ASSERT_TRUE(r.fAny);
    EXPECT_NEAR(r.dOut, 9, 0.01);
    EXPECT_EQ(r.dIn, 0.0);
    EXPECT_TRUE(column(m0 + 3 * kMinute, kMinute).fAny);

    // Far ahead nothing is kept; the clock set back drops the activity held.
    HistoryActivity(store.get(), m0 + 10 * kDay, 3, 3);
    EXPECT_FALSE(column(m0, 10 * kDay - kMinute).fAny);
    HistoryActivity(store.get(), m0 + 5 * kDay, 4, 4);
    EXPECT_FALSE(column(m0 + 10 * kDay, kMinute).fAny);
    EXPECT_TRUE(column(m0 + 5 * kDay, kMinute).fAny);
}

} // namespace
