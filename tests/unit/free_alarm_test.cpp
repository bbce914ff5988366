// The free-space alarm at and around the critical level, in megabytes and in per cent, as the
// warnings' level sets it; its show and hide decisions; a window the user brings back.
#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "extras.h"
#include "free_alarm.h"
#include "options.h"
#include "warn_levels.h"

namespace {

constexpr uint64_t MB = 1048576;

// One program's alarm: its records, the level the warnings keep and the alarm's state, with
// the frame hidden by the alarm while the space was plentiful.
struct Alarm {
    OPTIONSREC rec{};
    EXTRASREC extras{};
    uint64_t total = 4096 * MB;
    ULONG level = WARNLEVEL_NONE;
    FREEALARMSTATE state{};
    bool visible = false;

    Alarm() {
        SetDefaultOptions(&rec);
        SetDefaultExtras(&extras);
        rec.fMinFreeAlarm = 1;
        rec.fNeverHide = 0;
        state = FREEALARMSTATE{0, 1, 0};
    }
    // A refresh as the client window does it: the level first, then the alarm on that level;
    // the frame follows the action.
    FREEALARM Refresh(uint64_t freeBytes) {
        level = NextWarnLevel(level, freeBytes, WarningBytes(&extras, total),
                              CriticalBytes(&rec, &extras, total));
        const FREEALARM a = FreeSpaceAlarm(&rec, &state, level == WARNLEVEL_CRITICAL, visible);
        if (a == FREEALARM_SHOW || a == FREEALARM_RESTORE) visible = true;
        if (a == FREEALARM_HIDE) visible = false;
        return a;
    }
};

struct LevelCase {
    const char* pszName;
    USHORT unit;
    ULONG value; // megabytes, or per cent of the total
    uint64_t total;
    uint64_t freeBytes;
    bool critical; // the alarm rings, the figures are red, the critical notice may come
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "{" << c.value << (c.unit == LEVEL_UNIT_PERCENT ? " % of " : " MB of ") << c.total << ", "
        << c.freeBytes << " bytes free}";
}

class CriticalLevel : public testing::TestWithParam<LevelCase> {};

// The same comparison decides the beeps, the colour (the level) and the notices (which follow
// the level): at the level and below it is reached, a byte above it is not.
TEST_P(CriticalLevel, TheAlarmRingsExactlyWhereTheFiguresTurnRed) {
    const LevelCase& c = GetParam();
    Alarm a;
    a.total = c.total;
    a.extras.usCriticalUnit = c.unit;
    if (c.unit == LEVEL_UNIT_PERCENT) {
        a.extras.ulCriticalPercent = c.value;
        a.rec.ulMinFreeMB = 30; // the Misc page's spin in megabytes counts for nothing then
    } else {
        a.rec.ulMinFreeMB = c.value;
    }
    a.extras.ulWarnLevel = 50;
    EXPECT_EQ(a.Refresh(c.freeBytes), c.critical ? FREEALARM_SHOW : FREEALARM_NONE);
    EXPECT_EQ(a.level, c.critical ? WARNLEVEL_CRITICAL : c.total ? WARNLEVEL_WARNING : WARNLEVEL_NONE);
    EXPECT_EQ(a.visible, c.critical);
}

constexpr uint64_t k400MiB = 400 * MB;
constexpr uint64_t kThirtyPercent = 125829120; // 30 % of 400 MiB: 120 MB

INSTANTIATE_TEST_SUITE_P(
    Table, CriticalLevel,
    testing::Values(
        LevelCase{"MegabytesBelow", LEVEL_UNIT_MEGABYTES, 100, 4096 * MB, 100 * MB - 1, true},
        LevelCase{"MegabytesAt", LEVEL_UNIT_MEGABYTES, 100, 4096 * MB, 100 * MB, true},
        LevelCase{"MegabytesOneByteAbove", LEVEL_UNIT_MEGABYTES, 100, 4096 * MB, 100 * MB + 1, false},
        LevelCase{"MegabytesAtAFractionAbove", LEVEL_UNIT_MEGABYTES, 100, 4096 * MB, 100 * MB + 3 * MB / 10,
                  false}, // 100.3 MB
        LevelCase{"MegabytesLowest", LEVEL_UNIT_MEGABYTES, 2, 4096 * MB, 2 * MB, true},
        LevelCase{"PercentBelow", LEVEL_UNIT_PERCENT, 30, k400MiB, kThirtyPercent - 1, true},
        LevelCase{"PercentAt", LEVEL_UNIT_PERCENT, 30, k400MiB, kThirtyPercent, true},
        LevelCase{"PercentOneByteAbove", LEVEL_UNIT_PERCENT, 30, k400MiB, kThirtyPercent + 1, false},
        LevelCase{"PercentNotTheMegabytesOfTheRecord", LEVEL_UNIT_PERCENT, 30, k400MiB, 119 * MB, true},
        LevelCase{"PercentOfAnUnknownSizeIsNoLevel", LEVEL_UNIT_PERCENT, 30, 0, 0, false}),
    testsupport::CaseName());

// The level leaves the critical one only a tenth above it; the alarm hides the frame then, not
// before, so the frame does not come and go with its beeps while the space wavers at the level.
TEST(FreeAlarmMargin, HidesOnceTheFreeSpaceHasLeftTheCriticalLevel) {
    Alarm a;
    EXPECT_EQ(a.Refresh(100 * MB), FREEALARM_SHOW);
    EXPECT_EQ(a.Refresh(105 * MB), FREEALARM_NONE) << "still critical, still red";
    EXPECT_EQ(a.level, WARNLEVEL_CRITICAL);
    EXPECT_EQ(a.Refresh(100 * MB), FREEALARM_NONE) << "no second round of beeps";
    EXPECT_EQ(a.Refresh(111 * MB), FREEALARM_HIDE);
    EXPECT_NE(a.level, WARNLEVEL_CRITICAL);
}

struct StepCase {
    const char* pszName;
    ULONG fNeverHide;
    bool critical;
    bool visible;
    // Matters only while the window is not visible. With fNeverHide set and space above the
    // threshold, a window the alarm hid is restored, one hidden for another reason stays hidden.
    bool hiddenByAlarm;
    FREEALARM action;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "{never hide " << c.fNeverHide << (c.critical ? ", critical, " : ", plentiful, ")
        << (c.visible         ? "visible"
            : c.hiddenByAlarm ? "hidden by the alarm"
                              : "hidden")
        << " -> " << c.action << "}";
}

class FreeAlarm : public testing::TestWithParam<StepCase> {};

TEST_P(FreeAlarm, OneRefresh) {
    const StepCase& c = GetParam();
    OPTIONSREC rec{};
    SetDefaultOptions(&rec);
    rec.fMinFreeAlarm = 1;
    rec.fNeverHide = c.fNeverHide;
    // As after a refresh that left the frame as it is now, at the same level.
    FREEALARMSTATE state{c.critical, c.hiddenByAlarm, 0};
    EXPECT_EQ(FreeSpaceAlarm(&rec, &state, c.critical, c.visible), c.action);
    EXPECT_EQ(state.fHiddenByAlarm != 0,
              c.action == FREEALARM_HIDE || (c.hiddenByAlarm && c.action == FREEALARM_NONE));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FreeAlarm,
    testing::Values(
        StepCase{"ReachedShows", 0, true, false, true, FREEALARM_SHOW},
        StepCase{"PlentifulStaysHidden", 0, false, false, true, FREEALARM_NONE},
        StepCase{"PlentifulHides", 0, false, true, false, FREEALARM_HIDE},
        StepCase{"ReachedWhileVisibleNoBeepsAgain", 0, true, true, false, FREEALARM_NONE},
        StepCase{"NeverHide", 1, false, true, false, FREEALARM_NONE},
        StepCase{"NeverHideHiddenForAnotherReason", 1, true, false, false, FREEALARM_SHOW},
        StepCase{"NeverHideLeavesAWindowHiddenForAnotherReason", 1, false, false, false, FREEALARM_NONE},
        StepCase{"NeverHideGivesBackTheWindowItHid", 1, false, false, true, FREEALARM_RESTORE},
        StepCase{"NeverHideAtTheLevelWarnsAsItGivesItBack", 1, true, false, true, FREEALARM_SHOW}),
    testsupport::CaseName());

// Switched off, the alarm only gives back a window that it hid itself, quietly.
TEST(FreeAlarmOff, ActsOnlyToGiveBackTheWindowItHid) {
    OPTIONSREC rec{};
    SetDefaultOptions(&rec);
    rec.fNeverHide = 0;
    for (bool critical : {false, true}) {
        for (bool visible : {false, true}) {
            FREEALARMSTATE mine{critical, 0, 0};
            EXPECT_EQ(FreeSpaceAlarm(&rec, &mine, critical, visible), FREEALARM_NONE);
            FREEALARMSTATE hid{critical, 1, 0};
            EXPECT_EQ(FreeSpaceAlarm(&rec, &hid, critical, visible),
                      visible ? FREEALARM_NONE : FREEALARM_RESTORE);
        }
    }
}

// The frame shown at the start is the program's own doing: above the level it goes.
TEST(FreeAlarmStart, TheFirstRefreshHidesTheFrameShownAtTheStart) {
    OPTIONSREC rec{};
    SetDefaultOptions(&rec);
    rec.fMinFreeAlarm = 1;
    rec.fNeverHide = 0;
    FREEALARMSTATE state{};
    EXPECT_EQ(FreeSpaceAlarm(&rec, &state, false, true), FREEALARM_HIDE);
}

// A frame the user brings back (from the task bar) stays until the user hides it or the
// alarm's state changes; then the alarm acts as before.
TEST(FreeAlarmBroughtBack, StaysUntilTheUserHidesItOrTheLevelChanges) {
    Alarm a;
    ASSERT_EQ(a.Refresh(500 * MB), FREEALARM_NONE) << "hidden by the alarm";
    a.visible = true; // activated in the task bar
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(a.Refresh(500 * MB), FREEALARM_NONE) << "cycle " << i;
    EXPECT_EQ(a.Refresh(100 * MB), FREEALARM_NONE) << "critical: it is already shown";
    EXPECT_EQ(a.Refresh(500 * MB), FREEALARM_HIDE) << "plentiful again: the alarm hides it";

    a.visible = true; // brought back again
    EXPECT_EQ(a.Refresh(500 * MB), FREEALARM_NONE);
    a.visible = false; // minimized by the user
    EXPECT_EQ(a.Refresh(500 * MB), FREEALARM_NONE);
    a.visible = true; // and restored: the user's again
    EXPECT_EQ(a.Refresh(500 * MB), FREEALARM_NONE);
    a.visible = false; // hidden by the user, then the space runs short: back with the beeps
    EXPECT_EQ(a.Refresh(500 * MB), FREEALARM_NONE);
    EXPECT_EQ(a.Refresh(50 * MB), FREEALARM_SHOW);
    EXPECT_EQ(a.Refresh(500 * MB), FREEALARM_HIDE);
}

} // namespace
