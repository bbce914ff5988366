// The free-space alarm's thresholds and its show and hide decisions.
#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "free_alarm.h"
#include "options.h"

namespace {

struct FreeCase {
    const char* pszName;
    ULONG fNeverHide;
    uint64_t freeBytes;
    bool visible;
    FREEALARM action;
};

void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << "{never hide " << c.fNeverHide << ", " << c.freeBytes << " bytes free, "
        << (c.visible ? "visible" : "hidden") << " -> "
        << (c.action == FREEALARM_SHOW   ? "show"
            : c.action == FREEALARM_HIDE ? "hide"
                                         : "none")
        << "}";
}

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
    testing::Values(FreeCase{"BelowTheThreshold", 0, 104857599, false, FREEALARM_SHOW}, // 99 MB and more
                    FreeCase{"AtTheThreshold", 0, 104857600, false, FREEALARM_SHOW},
                    FreeCase{"AtTheThresholdRoundedDown", 0, 105906175, false, FREEALARM_SHOW},
                    FreeCase{"AboveTheThresholdStaysHidden", 0, 105906176, false, FREEALARM_NONE},
                    FreeCase{"AboveTheThresholdHides", 0, 105906176, true, FREEALARM_HIDE},
                    FreeCase{"ReachedWhileVisibleNoBeepsAgain", 0, 104857600, true, FREEALARM_NONE},
                    FreeCase{"NeverHide", 1, 105906176, true, FREEALARM_NONE},
                    FreeCase{"NeverHideHiddenForAnotherReason", 1, 104857600, false, FREEALARM_SHOW},
                    FreeCase{"FreeMegabytesBeyondThirtyTwoBits", 0, 1ull << 52, true, FREEALARM_HIDE}),
    testsupport::CaseName());

TEST(FreeAlarmOff, NeverActs) {
    OPTIONSREC rec{};
    SetDefaultOptions(&rec);
    rec.fNeverHide = 0;
    for (uint64_t bytes : {0ull, 104857600ull, 1ull << 40})
        for (bool visible : {false, true})
            EXPECT_EQ(FreeSpaceAlarm(&rec, bytes, visible), FREEALARM_NONE);
}

} // namespace
