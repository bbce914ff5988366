// The rules of the desktop notices, as sequences of refreshes: what each one sends.
#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"
#include "notice_rules.h"
#include "warn_levels.h"

namespace {

// Scales the MB figures of the steps to the bytes that CriticalNoticeStep gets: 90 becomes
// 94371840.
constexpr uint64_t MB = 1048576;

// One refresh of a sequence. fClosed: the user closed the notice just before it.
struct Step {
    // Seconds on a clock the sequence makes up. The rules get the time as an argument, so a row
    // can stand for ten minutes or an hour later without any waiting.
    double dTime;
    ULONG ulLevel;
    uint64_t ulFreeMB;
    NOTICEACTION expected;
    // The rows fill these flags by position, so a closed notice needs the snooze flag spelled out
    // before it: "false, true" means not snoozed, but closed. New flags belong at the end, or the
    // existing rows change their meaning.
    bool fSnoozed = false;
    bool fClosed = false;
    bool fEnabled = true;
};

// The steps run in order on one state, so what a step expects depends on those before it; a row
// put in between can change the results of later rows.
struct Sequence {
    const char* pszName;
    std::vector<Step> steps;
};

constexpr ULONG C = WARNLEVEL_CRITICAL, W = WARNLEVEL_WARNING, N = WARNLEVEL_NONE;

// The figures lie close to the limits of the rules. After an alert at 90 MB, a repeat takes half
// of that or less and 600 s: 50 MB at 720 s is still too much, and 30 MB is silent at 599 s but
// alerts at 600 s. The repeat is then the new base: 14 MB at 1300 s is under half of 30 MB, 700 s
// later.
const Sequence kCritical[] = {
    {"FirstNoticeAtTheCriticalLevelOnly", {{0, W, 150, NOTICE_NONE}, {2, C, 90, NOTICE_ALERT}}},
    {"UpdatedInPlaceWhenTheFiguresMove",
     {{0, C, 90, NOTICE_ALERT},
      {5, C, 80, NOTICE_NONE},
      {12, C, 80, NOTICE_UPDATE},
      {30, C, 80, NOTICE_NONE}}},
    {"NoRepeatForAHardlyWorseState",
     {{0, C, 90, NOTICE_ALERT}, {700, C, 60, NOTICE_UPDATE}, {720, C, 50, NOTICE_NONE, false, true}}},
    {"RepeatWhenHalfAsMuchIsLeftAndTenMinutesHavePassed",
     {{0, C, 90, NOTICE_ALERT},
      {300, C, 30, NOTICE_NONE, false, true},
      {599, C, 30, NOTICE_NONE},
      {600, C, 30, NOTICE_ALERT},
      {1300, C, 14, NOTICE_ALERT}}},
    {"ClosedOnRecoveryAndFirstAgainAfterIt",
     {{0, C, 90, NOTICE_ALERT},
      {10, W, 120, NOTICE_WITHDRAW},
      {20, N, 300, NOTICE_NONE},
      {30, C, 95, NOTICE_ALERT}}},
    {"ARecoveryAfterTheUserClosedItSendsNothing",
     {{0, C, 90, NOTICE_ALERT}, {10, N, 300, NOTICE_NONE, false, true}}},
    {"SnoozeWithdrawsAndHoldsTheNoticeUntilItEnds",
     {{0, C, 90, NOTICE_ALERT},
      {10, C, 40, NOTICE_WITHDRAW, true},
      {900, C, 10, NOTICE_NONE, true},
      {3610, C, 10, NOTICE_ALERT}}},
    {"AlarmOrNoticesTurnedOffWithdraw",
     {{0, C, 90, NOTICE_ALERT}, {5, C, 90, NOTICE_WITHDRAW, false, false, false}}},
};

class CriticalNotice : public ::testing::TestWithParam<Sequence> {};

// Each sequence begins with a zeroed state, in which no notice has been sent, so the sequences can
// run alone or in any order.
TEST_P(CriticalNotice, SendsWhatTheRulesSay) {
    NOTICESTATE state{};
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "at " << s.dTime << " s, " << s.ulFreeMB << " MB");
        // Has to come before the step, which then finds no notice on the screen: a recovery after
        // a close expects NOTICE_NONE, where an open notice would get NOTICE_WITHDRAW.
        if (s.fClosed) NoticeClosed(&state);
        EXPECT_EQ(CriticalNoticeStep(&state, s.fEnabled, s.fSnoozed, s.ulLevel, s.ulFreeMB * MB, s.dTime),
                  s.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, CriticalNotice, ::testing::ValuesIn(kCritical), testsupport::CaseName());

// For the trend's notice the third figure is the estimated seconds left (-1: none); the
// horizon is 15 minutes.
const Sequence kTrend[] = {
    {"FirstNoticeWithinTheHorizon", {{0, N, 1200, NOTICE_NONE}, {10, N, 890, NOTICE_ALERT}}},
    {"UpdatedWhenTheWordsChangeAtMostEveryHalfMinute",
     {{0, W, 360, NOTICE_ALERT},
      {10, W, 300, NOTICE_NONE},
      {31, W, 330, NOTICE_NONE},
      {40, W, 300, NOTICE_UPDATE},
      {80, W, 290, NOTICE_NONE}}},
    {"WithdrawnWhenTheTrendTurns",
     {{0, N, 600, NOTICE_ALERT}, {10, N, static_cast<uint64_t>(-1), NOTICE_WITHDRAW}}},
    {"KeptUntilAQuarterPastTheHorizon",
     {{0, N, 800, NOTICE_ALERT}, {40, N, 1100, NOTICE_UPDATE}, {80, N, 1200, NOTICE_WITHDRAW}}},
    {"WithdrawnAtTheCriticalLevel", {{0, W, 300, NOTICE_ALERT}, {10, C, 100, NOTICE_WITHDRAW}}},
    {"ClosedByTheUserItStaysAwayUntilItComesAgain",
     {{0, N, 600, NOTICE_ALERT},
      {40, N, 400, NOTICE_NONE, false, true},
      {50, N, static_cast<uint64_t>(-1), NOTICE_NONE},
      {200, N, 500, NOTICE_ALERT}}},
    {"ClosedByTheUserItComesBackOnceTheTimeLeftHasHalved",
     {{0, N, 600, NOTICE_ALERT},
      {40, N, 500, NOTICE_NONE, false, true},
      {80, N, 301, NOTICE_NONE},
      {90, N, 300, NOTICE_ALERT},
      {100, N, 200, NOTICE_NONE, false, true},
      {110, N, 151, NOTICE_NONE},
      {120, N, 150, NOTICE_ALERT}}},
    {"SnoozedOrOffSendsNothing",
     {{0, N, 600, NOTICE_NONE, true},
      {10, N, 600, NOTICE_NONE, false, false, false},
      {20, N, 600, NOTICE_ALERT}}},
};

class TrendNotice : public ::testing::TestWithParam<Sequence> {};

// Follows the same pattern as the critical notice, but updates hang on the words, not the bare
// figure: after an alert at 360 s, 330 s still reads as about 6 minutes and sends nothing, while
// 300 s reads as 5 and updates.
TEST_P(TrendNotice, SendsWhatTheRulesSay) {
    NOTICESTATE state{};
    for (const Step& s : GetParam().steps) {
        // The marker has to be mapped by hand: cast straight to double, the largest uint64_t would
        // be a huge time left instead of the negative value for no estimate.
        const double dLeft = s.ulFreeMB == static_cast<uint64_t>(-1) ? -1.0 : static_cast<double>(s.ulFreeMB);
        SCOPED_TRACE(testing::Message() << "at " << s.dTime << " s, " << dLeft << " s left");
        if (s.fClosed) NoticeClosed(&state);
        // The horizon is given in minutes but the time left in seconds: 15 means 900 s, so 890
        // alerts. A quarter more is 1125 s, so an open notice is kept at 1100 and withdrawn at
        // 1200.
        EXPECT_EQ(TrendNoticeStep(&state, s.fEnabled, s.fSnoozed, s.ulLevel, dLeft, 15, s.dTime), s.expected);
    }
}

// The prefix puts these cases in a suite named Sequences/TrendNotice, apart from the plain test
// below.
INSTANTIATE_TEST_SUITE_P(Sequences, TrendNotice, ::testing::ValuesIn(kTrend), testsupport::CaseName());

// Ten seconds left would be inside any horizon above zero, so only the zero can keep the notice
// back.
TEST(TrendNotice, AHorizonOfZeroIsOff) {
    NOTICESTATE state{};
    EXPECT_EQ(TrendNoticeStep(&state, true, false, WARNLEVEL_NONE, 10.0, 0, 0.0), NOTICE_NONE);
}

} // namespace
