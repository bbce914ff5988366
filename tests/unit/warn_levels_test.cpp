// The warning and critical levels, and the margin before the free space leaves one.
#include <gtest/gtest.h>

#include "extras.h"
#include "warn_levels.h"

namespace {

// Checks how settings become thresholds in bytes and how the free space then moves the level.
// LevelBytes converts one setting, CriticalBytes picks the critical one by its unit, and
// CriticalAboveWarning compares a pair before it is accepted. NextWarnLevel also needs the level
// before, since a level is entered at its threshold but left only above a margin.
constexpr uint64_t MB = 1048576;

TEST(WarnLevel, FollowsTheFreeSpaceWithAMarginUpwards) {
    // Warning at 200 MB (margin 20 MB), critical at 100 MB (margin 10 MB).
    struct Case {
        // The level before decides inside a margin: 105 MB stays a warning, though a critical
        // level would hold up to 110. Levels can be skipped, as from critical to none at 300 MB.
        ULONG before;
        uint64_t freeMB;
        ULONG after;
    } const cases[] = {
        {WARNLEVEL_NONE, 201, WARNLEVEL_NONE},         {WARNLEVEL_NONE, 200, WARNLEVEL_WARNING},
        {WARNLEVEL_WARNING, 220, WARNLEVEL_WARNING},   {WARNLEVEL_WARNING, 221, WARNLEVEL_NONE},
        {WARNLEVEL_NONE, 100, WARNLEVEL_CRITICAL},     {WARNLEVEL_WARNING, 105, WARNLEVEL_WARNING},
        {WARNLEVEL_CRITICAL, 110, WARNLEVEL_CRITICAL}, {WARNLEVEL_CRITICAL, 111, WARNLEVEL_WARNING},
        {WARNLEVEL_CRITICAL, 300, WARNLEVEL_NONE},     {WARNLEVEL_CRITICAL, 0, WARNLEVEL_CRITICAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " at " << c.freeMB << " MB");
        EXPECT_EQ(NextWarnLevel(c.before, c.freeMB * MB, 200 * MB, 100 * MB), c.after);
    }
}

TEST(WarnLevel, ALevelOfNoBytesIsOff) {
    // No free space is not above a threshold of 0, so a plain comparison would warn here; 0 has to
    // mean off.
    EXPECT_EQ(NextWarnLevel(WARNLEVEL_NONE, 0, 0, 0), WARNLEVEL_NONE);
    EXPECT_EQ(NextWarnLevel(WARNLEVEL_NONE, 50 * MB, 0, 100 * MB), WARNLEVEL_CRITICAL);
}

TEST(WarnLevel, LevelsInMegabytesOrPerCentOfTheSwapDrive) {
    const uint64_t ulTotal = 8ull << 30; // 8 GiB
    EXPECT_EQ(LevelBytes(100, LEVEL_UNIT_MEGABYTES, ulTotal), 100 * MB);
    EXPECT_EQ(LevelBytes(5, LEVEL_UNIT_PERCENT, ulTotal), ulTotal / 20);
    EXPECT_EQ(LevelBytes(5, LEVEL_UNIT_PERCENT, 0), 0u) << "a size not yet known sets no level";
    // UINT64_MAX times 99 overflows, so whole hundreds and remainder are scaled apart. The
    // remainder is 15 and adds 14 bytes.
    EXPECT_EQ(LevelBytes(99, LEVEL_UNIT_PERCENT, UINT64_MAX),
              UINT64_MAX / 100 * 99 + UINT64_MAX % 100 * 99 / 100);

    OPTIONSREC options{};
    // The megabyte figure lives in the options and the percentage in the extras; usCriticalUnit
    // says which one counts.
    options.ulMinFreeMB = 50;
    EXTRASREC extras;
    SetDefaultExtras(&extras);
    extras.usCriticalUnit = LEVEL_UNIT_MEGABYTES;
    EXPECT_EQ(CriticalBytes(&options, &extras, ulTotal), 50 * MB) << "the alarm's threshold";
    extras.usCriticalUnit = LEVEL_UNIT_PERCENT;
    extras.ulCriticalPercent = 10;
    EXPECT_EQ(CriticalBytes(&options, &extras, ulTotal), ulTotal / 10);
}

// The settings refuse a critical level above the warning level, in whichever units the two are.
TEST(WarnLevel, ACriticalLevelAboveTheWarningLevelIsTold) {
    // One per cent is 4 MB here, so 20 per cent equals 80 MB, and equal is not above. Without a
    // size, mixed units cannot be compared and the answer is false.
    const uint64_t ulTotal = 400 * MB;
    struct Case {
        ULONG critical;
        USHORT criticalUnit;
        ULONG warning;
        USHORT warnUnit;
        uint64_t total;
        bool above;
    } const cases[] = {
        {30, LEVEL_UNIT_PERCENT, 20, LEVEL_UNIT_PERCENT, ulTotal, true},
        {20, LEVEL_UNIT_PERCENT, 20, LEVEL_UNIT_PERCENT, ulTotal, false},
        {100, LEVEL_UNIT_MEGABYTES, 80, LEVEL_UNIT_MEGABYTES, 0, true},
        {100, LEVEL_UNIT_MEGABYTES, 20, LEVEL_UNIT_PERCENT, ulTotal, true}, // 100 MB over 80 MB
        {80, LEVEL_UNIT_MEGABYTES, 20, LEVEL_UNIT_PERCENT, ulTotal, false},
        {21, LEVEL_UNIT_PERCENT, 80, LEVEL_UNIT_MEGABYTES, ulTotal, true}, // 84 MB over 80 MB
        {100, LEVEL_UNIT_MEGABYTES, 20, LEVEL_UNIT_PERCENT, 0, false},     // the size is unknown
        {99, LEVEL_UNIT_PERCENT, 0, LEVEL_UNIT_PERCENT, ulTotal, false},   // warnings off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.critical << "/" << c.criticalUnit << " against " << c.warning
                                        << "/" << c.warnUnit << " of " << c.total);
        EXPECT_EQ(CriticalAboveWarning(c.critical, c.criticalUnit, c.warning, c.warnUnit, c.total), c.above);
    }
}

} // namespace
