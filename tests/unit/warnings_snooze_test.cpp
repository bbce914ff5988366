// The snooze of the notices as stored beside the record: an hour from when it was set.
#include <gtest/gtest.h>

#include "extras.h"
#include "warnings.h"

namespace {

TEST(WarningsSnooze, HoldsUntilItsEndAndNoFurtherThanItCanReach) {
    EXTRASREC extras;
    SetDefaultExtras(&extras);
    const int64_t now = 1'800'000'000; // past 2038's 32-bit end: the high half counts
    struct Case {
        int64_t until;
        bool snoozed;
    } const cases[] = {
        {0, false},
        {now - 1, false},
        {now, false},
        {now + 1, true},
        {now + 3600, true},
        {now + 7200, true},
        {now + 7201, false}, // a damaged or far-off end
        {now + (int64_t{1} << 40), false},
    };
    for (const Case& c : cases) {
        SetWarningsSnooze(&extras, c.until);
        EXPECT_EQ(WarningsSnoozed(&extras, now), c.snoozed) << c.until - now;
    }
    SetWarningsSnooze(&extras, (int64_t{1} << 33) + 5);
    EXPECT_EQ(extras.ulSnoozeUntilHi, 2u);
    EXPECT_EQ(extras.ulSnoozeUntilLo, 5u);
}

} // namespace
