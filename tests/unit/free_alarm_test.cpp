// The free-space alarm's thresholds and its show and hide decisions.
#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "free_alarm.h"
#include "options.h"

namespace {

// One row of the table: the state handed to FreeSpaceAlarm and the action expected back.
struct FreeCase {
    const char* pszName;
    ULONG fNeverHide;
    uint64_t freeBytes;
    bool visible;
    // Matters only while the window is not visible. With fNeverHide set and space above the
    // threshold, a window the alarm hid is restored, one hidden for another reason stays hidden.
    bool hiddenByAlarm;
    FREEALARM action;
};

// Lets a failing case print as readable text; visible is tested first, so it wins over
// hiddenByAlarm.
void PrintTo(const FreeCase& c, std::ostream* os) {
    *os << "{never hide " << c.fNeverHide << ", " << c.freeBytes << " bytes free, "
        << (c.visible         ? "visible"
            : c.hiddenByAlarm ? "hidden by the alarm"
                              : "hidden")
        << " -> "
        << (c.action == FREEALARM_SHOW      ? "show"
            : c.action == FREEALARM_HIDE    ? "hide"
            : c.action == FREEALARM_RESTORE ? "restore"
                                            : "none")
        << "}";
}

class FreeAlarm : public testing::TestWithParam<FreeCase> {};

TEST_P(FreeAlarm, ThresholdOfOneHundredMegabytes) {
    const FreeCase& c = GetParam();
    OPTIONSREC rec{};
    // Defaults go in first, so that the fields set below are not overwritten by them.
    SetDefaultOptions(&rec);
    rec.fMinFreeAlarm = 1;
    rec.ulMinFreeMB = 100;
    rec.fNeverHide = c.fNeverHide;
    EXPECT_EQ(FreeSpaceAlarm(&rec, c.freeBytes, c.visible, c.hiddenByAlarm), c.action);
}

// Free space counts in whole megabytes, cut down: 105906175 bytes is 100 MB and still warns, one
// byte more is 101 MB and does not. The last row, 2^52 bytes, is 2^32 MB, which would wrap to 0 in
// 32 bits and look like a full disk.
INSTANTIATE_TEST_SUITE_P(
    Table, FreeAlarm,
    testing::Values(
        FreeCase{"BelowTheThreshold", 0, 104857599, false, true, FREEALARM_SHOW}, // 99 MB and more
        FreeCase{"AtTheThreshold", 0, 104857600, false, true, FREEALARM_SHOW},
        FreeCase{"AtTheThresholdRoundedDown", 0, 105906175, false, true, FREEALARM_SHOW},
        FreeCase{"AboveTheThresholdStaysHidden", 0, 105906176, false, true, FREEALARM_NONE},
        FreeCase{"AboveTheThresholdHides", 0, 105906176, true, false, FREEALARM_HIDE},
        FreeCase{"ReachedWhileVisibleNoBeepsAgain", 0, 104857600, true, false, FREEALARM_NONE},
        FreeCase{"NeverHide", 1, 105906176, true, false, FREEALARM_NONE},
        FreeCase{"NeverHideHiddenForAnotherReason", 1, 104857600, false, false, FREEALARM_SHOW},
        FreeCase{"NeverHideLeavesAWindowHiddenForAnotherReason", 1, 105906176, false, false, FREEALARM_NONE},
        FreeCase{"NeverHideGivesBackTheWindowItHid", 1, 105906176, false, true, FREEALARM_RESTORE},
        FreeCase{"NeverHideAtTheThresholdWarnsAsItGivesItBack", 1, 104857600, false, true, FREEALARM_SHOW},
        FreeCase{"FreeMegabytesBeyondThirtyTwoBits", 0, 1ull << 52, true, false, FREEALARM_HIDE}),
    testsupport::CaseName());

// Switched off, the alarm only gives back a window that it hid itself, quietly.
TEST(FreeAlarmOff, ActsOnlyToGiveBackTheWindowItHid) {
    OPTIONSREC rec{};
    // The test relies on these defaults leaving fMinFreeAlarm off.
    SetDefaultOptions(&rec);
    // Rules out never-hide as the cause of a restore.
    rec.fNeverHide = 0;
    // Below, at and far above 100 MB, since the amount free must make no difference here.
    for (uint64_t bytes : {0ull, 104857600ull, 1ull << 40}) {
        for (bool visible : {false, true}) {
            EXPECT_EQ(FreeSpaceAlarm(&rec, bytes, visible, false), FREEALARM_NONE);
            EXPECT_EQ(FreeSpaceAlarm(&rec, bytes, visible, true),
                      visible ? FREEALARM_NONE : FREEALARM_RESTORE);
        }
    }
}

} // namespace
