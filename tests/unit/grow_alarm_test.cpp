// The growth alarm: when the reference moves and when the alarm is due.
#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "grow_alarm.h"

namespace {

struct GrowCase {
    const char* pszName;
    uint64_t ref, size;
    ULONG alarm;
    uint64_t refAfter;
};

void PrintTo(const GrowCase& c, std::ostream* os) {
    *os << "{ref " << c.ref << ", size " << c.size << " -> alarm " << c.alarm << ", ref " << c.refAfter
        << "}";
}

class GrowAlarm : public testing::TestWithParam<GrowCase> {};

TEST_P(GrowAlarm, MovesTheReferenceOutsideTheBand) {
    const GrowCase& c = GetParam();
    uint64_t ref = c.ref;
    EXPECT_EQ(CheckGrowAlarm(c.size, &ref), c.alarm);
    EXPECT_EQ(ref, c.refAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GrowAlarm,
    testing::Values(GrowCase{"FirstMeasurement", 0, 3000000, 1, 3000000}, // counts as a change
                    GrowCase{"ExactlyTheStepUp", 3000000, 4024000, 0, 3000000},
                    GrowCase{"BeyondTheStepUp", 3000000, 4024001, 1, 4024001},
                    GrowCase{"ExactlyTheStepDown", 3000000, 1976000, 0, 3000000},
                    GrowCase{"BeyondTheStepDown", 3000000, 1975999, 1, 1975999},
                    // A size below the step is never compared with the reference.
                    GrowCase{"SizeBelowTheStep", 3000000, 1000000, 0, 3000000},
                    GrowCase{"SizeBelowTheStepFromALowerReference", 2000000, 975999, 0, 2000000},
                    GrowCase{"SizeOfTheStepFromZero", 0, 1024000, 1, 1024000}, // wraps below zero
                    GrowCase{"SizeJustBelowTheStepFromZero", 0, 1023999, 0, 0},
                    GrowCase{"BeyondThirtyTwoBitsUp", 5000000000ull, 6024000001ull, 1, 6024000001ull},
                    GrowCase{"BeyondThirtyTwoBitsDown", 5000000000ull, 3975999999ull, 1, 3975999999ull}),
    testsupport::CaseName());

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
