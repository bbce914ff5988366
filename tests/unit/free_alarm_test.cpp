// The free-space alarm's thresholds and its show and hide decisions.
#include <gtest/gtest.h>

#include "free_alarm.h"
#include "options.h"

namespace {

struct FreeCase {
    ULONG fNeverHide;
    uint64_t freeBytes;
    bool visible;
    FREEALARM action;
};

class FreeAlarm : public testing::TestWithParam<FreeCase> {};

TEST_P(FreeAlarm, ThresholdOfOneHundredMegabytes) {
    const FreeCase& c = GetParam();
    OPTIONSREC rec{};
    SetDefaultOptions(&rec);
    rec.fMinFreeAlarm = 1;
    rec.ulMinFreeMB = 100;
    rec.fNeverHide = c.fNeverHide;
    EXPECT_EQ(FreeSpaceAlarm(&rec, c.freeBytes, c.visible), c.action);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FreeAlarm,
    testing::Values(FreeCase{0, 104857599, false, FREEALARM_SHOW},   // 99 MB and a fraction: reached
                    FreeCase{0, 104857600, false, FREEALARM_SHOW},   // exactly 100 MB: reached
                    FreeCase{0, 105906175, false, FREEALARM_SHOW},   // still 100 MB when rounded down
                    FreeCase{0, 105906176, false, FREEALARM_NONE},   // 101 MB, hidden: stays hidden
                    FreeCase{0, 105906176, true, FREEALARM_HIDE},    // 101 MB, visible: hide
                    FreeCase{0, 104857600, true, FREEALARM_NONE},    // reached but visible: no beeps again
                    FreeCase{1, 105906176, true, FREEALARM_NONE},    // never hide
                    FreeCase{1, 104857600, false, FREEALARM_SHOW},   // hidden for another reason
                    FreeCase{0, 1ull << 52, true, FREEALARM_HIDE})); // 4 TiB free does not wrap

TEST(FreeAlarmOff, NeverActs) {
    OPTIONSREC rec{};
    SetDefaultOptions(&rec);
    rec.fNeverHide = 0;
    for (uint64_t bytes : {0ull, 104857600ull, 1ull << 40})
        for (bool visible : {false, true})
            EXPECT_EQ(FreeSpaceAlarm(&rec, bytes, visible), FREEALARM_NONE);
}

} // namespace
