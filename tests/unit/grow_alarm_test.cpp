// The growth alarm: when the reference moves and when the alarm is due.
#include <gtest/gtest.h>

#include "grow_alarm.h"

namespace {

struct GrowCase {
    uint64_t ref, size;
    ULONG alarm;
    uint64_t refAfter;
};

class GrowAlarm : public testing::TestWithParam<GrowCase> {};

TEST_P(GrowAlarm, MovesTheReferenceOutsideTheBand) {
    const GrowCase& c = GetParam();
    uint64_t ref = c.ref;
    EXPECT_EQ(CheckGrowAlarm(c.size, &ref), c.alarm);
    EXPECT_EQ(ref, c.refAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GrowAlarm,
    testing::Values(GrowCase{0, 3000000, 1, 3000000},       // the first measurement counts as a change
                    GrowCase{3000000, 4024000, 0, 3000000}, // exactly the step: no change
                    GrowCase{3000000, 4024001, 1, 4024001}, GrowCase{3000000, 1976000, 0, 3000000},
                    GrowCase{3000000, 1975999, 1, 1975999},
                    GrowCase{3000000, 1000000, 0, 3000000}, // below the step: never tested
                    GrowCase{2000000, 975999, 0, 2000000},
                    GrowCase{0, 1024000, 1, 1024000}, // wraps below zero: counts as a change
                    GrowCase{0, 1023999, 0, 0},
                    GrowCase{5000000000ull, 6024000001ull, 1, 6024000001ull}, // beyond 32 bits
                    GrowCase{5000000000ull, 3975999999ull, 1, 3975999999ull}));

// The reference moves the same way whether or not the alarm is switched on: only the caller
// decides to ring; a sequence of cycles keeps its reference from one to the next.
TEST(GrowAlarmSequence, RingsOncePerQualifyingChange) {
    const uint64_t sizes[] = {3000000, 3000001, 4024001, 4024001, 2000000, 500000, 2000000, 3024001};
    const ULONG expected[] = {1, 0, 1, 0, 1, 0, 0, 1};
    uint64_t ref = 0;
    for (size_t i = 0; i < std::size(sizes); i++)
        EXPECT_EQ(CheckGrowAlarm(sizes[i], &ref), expected[i]) << i;
}

} // namespace
