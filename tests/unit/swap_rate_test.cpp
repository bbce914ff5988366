// The swap activity's rates from the kernel's counts read at two cycles.
#include <gtest/gtest.h>

#include <vector>

#include "swap_rate.h"

namespace {

// Each case feeds a run of readings to SwapRateNext through one zeroed SWAPRATE, so a row's result
// depends on the rows before it. A rate is the growth of a count over the elapsed milliseconds,
// times 1000: 250 pages from 1000 to 3500 make 100 a second. A reading that gives no rate because
// a count or the clock went back still becomes the base for the next one, while a failed read
// leaves no base at all.
TEST(SwapRate, GivesPagesASecondBetweenTwoReadingsAndNoneWithoutTwo) {
    struct Reading {
        bool read;
        uint64_t in, out;
        int64_t t;
        bool rate; // a rate is given
        double rateIn, rateOut;
    };
    struct Case {
        const char* what;
        std::vector<Reading> readings;
    } const cases[] = {
        {"the first cycle", {{true, 500, 900, 1000, false, 0, 0}}},
        {"steady",
         {{true, 500, 900, 1000, false, 0, 0},
          {true, 500, 900, 3500, true, 0, 0},
          {true, 500, 900, 6000, true, 0, 0}}},
        {"rising, over the cycle's own time",
         {{true, 0, 0, 1000, false, 0, 0},
          {true, 250, 1000, 3500, true, 100, 400},
          {true, 250, 1500, 3750, true, 0, 2000}}},
        {"a counter that goes back is a reset: no rate, then from the new counts",
         {{true, 500, 900, 1000, false, 0, 0},
          {true, 10, 950, 2000, false, 0, 0},
          {true, 30, 960, 3000, true, 20, 10}}},
        {"a cycle that could not read the counts, and the one after",
         {{true, 500, 900, 1000, false, 0, 0},
          {false, 0, 0, 2000, false, 0, 0},
          {true, 600, 900, 3000, false, 0, 0},
          {true, 700, 900, 4000, true, 100, 0}}},
        {"no time passed, or the clock went back",
         {{true, 500, 900, 1000, false, 0, 0},
          {true, 600, 900, 1000, false, 0, 0},
          {true, 700, 900, 500, false, 0, 0},
          {true, 800, 900, 1500, true, 100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SWAPRATE rate{};
        for (size_t i = 0; i < c.readings.size(); i++) {
            const Reading& r = c.readings[i];
            // No rate is negative, so a call that returns true without setting these fails the
            // comparison below.
            double in = -1, out = -1;
            ASSERT_EQ(SwapRateNext(&rate, r.read, r.in, r.out, r.t, &in, &out), r.rate) << "reading " << i;
            // Without a rate the two outputs are not looked at, so nothing is promised about them.
            if (!r.rate) continue;
            EXPECT_DOUBLE_EQ(in, r.rateIn) << "reading " << i;
            EXPECT_DOUBLE_EQ(out, r.rateOut) << "reading " << i;
        }
    }
}

} // namespace
