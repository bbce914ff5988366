// The swap areas followed from one measurement to the next: no swap, areas that appear and go,
// the spill to the slower area told once; and what the display and the alarm make of no swap.
#include <cstring>

#include <gtest/gtest.h>

#include "display_lines.h"
#include "free_alarm.h"
#include "options.h"
#include "swap_follow.h"

namespace {

// One swap area as a step writes it. The two figures add up to its size: 50 and 50 is an area of
// 100 bytes half used, and 100 and 0 is a full one.
struct AreaSpec {
    const char* name;
    uint64_t used, free;
};

// Builds one measurement. The totals are summed from the same areas, so they cannot disagree with
// the list, and the order of the list is kept.
HsSwapState State(std::initializer_list<AreaSpec> areas) {
    HsSwapState s{};
    s.tree = 1;
    for (const AreaSpec& a : areas) {
        HsSwapArea& x = s.areas[s.count++];
        std::snprintf(x.name, sizeof x.name, "%s", a.name);
        x.used_bytes = a.used;
        x.free_bytes = a.free;
        s.used_bytes += a.used;
        s.free_bytes += a.free;
    }
    // Taken from the count, not from the bytes: a full area with nothing free is still swap, and
    // an empty list alone means none.
    s.no_swap = s.count == 0;
    return s;
}

} // namespace

// One follow state runs through all the steps, so each expected value rests on the steps before
// it; adding or moving a step can change what later ones must report.
TEST(SwapFollow, ChangesOfASequenceOfMeasurements) {
    struct Step {
        HsSwapState state;
        unsigned changes;
    };
    // The spill depends on history: with /dev/zram0 full, /swapfile at 0 tells nothing, 0 to 10
    // tells the spill, 10 to 20 is silent. Once /dev/zram0 has 10 bytes free the spill can be told
    // again, as it is at 30.
    const Step steps[] = {
        {State({}), SWAPCHANGE_NO_SWAP}, // told at the start
        {State({}), 0},
        {State({{"/dev/zram0", 0, 100}}), SWAPCHANGE_SWAP_BACK | SWAPCHANGE_AREAS},
        {State({{"/dev/zram0", 50, 50}}), 0},
        {State({{"/dev/zram0", 50, 50}, {"/swapfile", 0, 1000}}), SWAPCHANGE_AREAS},
        {State({{"/dev/zram0", 100, 0}, {"/swapfile", 0, 1000}}), 0}, // full, the next not filling
        {State({{"/dev/zram0", 100, 0}, {"/swapfile", 10, 990}}), SWAPCHANGE_SPILL},
        {State({{"/dev/zram0", 100, 0}, {"/swapfile", 20, 980}}), 0}, // once
        {State({{"/dev/zram0", 90, 10}, {"/swapfile", 20, 980}}), 0}, // room again
        {State({{"/dev/zram0", 100, 0}, {"/swapfile", 30, 970}}), SWAPCHANGE_SPILL},
        {State({{"/swapfile", 30, 970}}), SWAPCHANGE_AREAS},
        {State({{"/swap2", 0, 10}}), SWAPCHANGE_AREAS}, // one for the other: the same count
        {State({{"/swapfile", 30, 970}}), SWAPCHANGE_AREAS},
        {State({}), SWAPCHANGE_NO_SWAP | SWAPCHANGE_AREAS},
    };
    SWAPFOLLOW follow{};
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(FollowSwap(&follow, &s.state), s.changes) << "step " << i;
        ++i;
    }
    char line[400];
    DescribeSwapChange(SWAPCHANGE_AREAS, &follow, line, sizeof line);
    EXPECT_STREQ(line, "swap area /swapfile went") << "the last change";
    // The names come from the follow state, not from the last measurement: both areas are gone by
    // now, yet the last spill can still be described.
    DescribeSwapChange(SWAPCHANGE_SPILL, &follow, line, sizeof line);
    EXPECT_STREQ(line, "swap area /dev/zram0 is full: swapping now goes to /swapfile");
    DescribeSwapChange(SWAPCHANGE_NO_SWAP | SWAPCHANGE_AREAS, &follow, line, sizeof line);
    EXPECT_NE(std::strstr(line, "no swap area"), nullptr) << line;
    DescribeSwapChange(0, &follow, line, sizeof line);
    EXPECT_STREQ(line, "");
}

// A drive read from a meminfo file alone knows no areas: only no swap and its end are told.
TEST(SwapFollow, SumsAloneTellOnlyNoSwap) {
    // Neither measurement lists an area, so no_swap alone tells them apart, and no
    // SWAPCHANGE_AREAS may appear.
    HsSwapState none{}, some{};
    none.no_swap = 1;
    some.used_bytes = 10;
    SWAPFOLLOW follow{};
    EXPECT_EQ(FollowSwap(&follow, &some), 0u);
    EXPECT_EQ(FollowSwap(&follow, &none), unsigned(SWAPCHANGE_NO_SWAP));
    EXPECT_EQ(FollowSwap(&follow, &some), unsigned(SWAPCHANGE_SWAP_BACK));
}

TEST(SwapFollow, NoSwapReadsNoSwapAndTheAlarmOnlyGivesBackTheWindow) {
    OPTIONSREC opt{};
    SetDefaultOptions(&opt);
    // The old text shows that both lines are written, the second one emptied.
    char line1[DISPLAY_LINE_SIZE] = "old", line2[DISPLAY_LINE_SIZE] = "old";
    DISPLAYCOUNTS counts{0, 0, 0, 0, true};
    ComposeDisplayLines(&opt, &counts, line1, line2);
    EXPECT_STREQ(line1, "no swap");
    EXPECT_STREQ(line2, "");
    opt.fShowSwap = 0;
    opt.fShowFree = 0;
    ComposeDisplayLines(&opt, &counts, line1, line2);
    EXPECT_STREQ(line1, "") << "nothing shown stays nothing";

    FREEALARMSTATE shown{}, hiddenByUser{}, hiddenByAlarm{};
    // Both flags start set, so the checks below prove that the restore clears them; the repeated
    // call then finds nothing to give back.
    hiddenByAlarm.fHiddenByAlarm = 1;
    hiddenByAlarm.fCritical = 1;
    EXPECT_EQ(NoSwapAlarm(&shown, true), FREEALARM_NONE);
    EXPECT_EQ(NoSwapAlarm(&hiddenByUser, false), FREEALARM_NONE)
        << "a window hidden by the user stays hidden";
    EXPECT_EQ(NoSwapAlarm(&hiddenByAlarm, false), FREEALARM_RESTORE);
    EXPECT_EQ(hiddenByAlarm.fHiddenByAlarm, 0u) << "given back, the window is the user's again";
    EXPECT_EQ(hiddenByAlarm.fCritical, 0u) << "an area that appears is judged afresh";
    EXPECT_EQ(NoSwapAlarm(&hiddenByAlarm, false), FREEALARM_NONE) << "given back once";
}
