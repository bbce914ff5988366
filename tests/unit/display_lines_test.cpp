// Composition of the two display lines: the worked compositions, the edge cases, 64-bit counts.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "case_name.h"
#include "default_options.h"
#include "display_lines.h"

namespace {

using testsupport::DisplayedDefaults;

// The four counts stand in the order swap size, swap maximum, free, free minimum. The first two
// are whole megabytes, 12 and 14 times 1,048,576, so they divide evenly. The free ones do not:
// 45,678,912 bytes are 43.56 MB and 40,123,456 are 38.26 MB, which shows what happens to the
// fraction.
const DISPLAYCOUNTS kWorked = {12582912, 14680064, 45678912, 40123456};

struct ComposeCase {
    const char* pszName;
    // A plain function pointer, so the lambdas given here cannot capture anything; each case
    // carries its values in its own body.
    void (*pfnSettings)(OPTIONSREC&);
    DISPLAYCOUNTS counts;
    const char* pszLine1;
    const char* pszLine2;
};

// GoogleTest finds this by argument-dependent lookup and prints the counts and expected lines in
// its messages. Without it a case would show up as a dump of raw bytes.
void PrintTo(const ComposeCase& c, std::ostream* os) {
    *os << "{counts " << c.counts.ulSwapBytes << " " << c.counts.ulSwapMaxBytes << " " << c.counts.ulFreeBytes
        << " " << c.counts.ulFreeMinBytes << " -> \"" << c.pszLine1 << "\", \"" << c.pszLine2 << "\"}";
}

class Compose : public testing::TestWithParam<ComposeCase> {};

TEST_P(Compose, WritesBothLines) {
    // The defaults are fetched afresh for each case, so a setting changed by one case cannot reach
    // the next.
    const ComposeCase& c = GetParam();
    OPTIONSREC opt = DisplayedDefaults();
    c.pfnSettings(opt);
    // Text of an earlier paint: every composed case replaces it.
    char szLine1[DISPLAY_LINE_SIZE] = "old line 1";
    char szLine2[DISPLAY_LINE_SIZE] = "old line 2";
    ComposeDisplayLines(&opt, &c.counts, szLine1, szLine2);
    EXPECT_STREQ(szLine1, c.pszLine1);
    EXPECT_STREQ(szLine2, c.pszLine2);
}

INSTANTIATE_TEST_SUITE_P(Worked, Compose,
                         testing::Values(ComposeCase{"Defaults", [](OPTIONSREC&) {}, kWorked,
                                                     "12,582,912 / 45,678,912", ""},
                                         ComposeCase{"SwapMax", [](OPTIONSREC& o) { o.fShowSwapMax = 1; },
                                                     kWorked, "12,582,912 / (14,680,064)", "45,678,912"},
                                         ComposeCase{"KilobytesAndMegabytesTwoDecimalsFreeMin",
                                                     [](OPTIONSREC& o) {
                                                         // The swap size is 12,582,912 / 1,024 = 12,288. The
                                                         // appended free minimum, not the swap value, is what
                                                         // keeps the two texts apart here; it takes the same
                                                         // unit and decimals as the free value.
                                                         o.usSwapUnit = UNIT_SWAP_KILOBYTES;
                                                         o.usFreeUnit = UNIT_FREE_MEGABYTES;
                                                         o.ulFreeDecimals = 2;
                                                         o.fShowFreeMin = 1;
                                                     },
                                                     kWorked, "12,288", "43.56 / (38.26)"},
                                         ComposeCase{"SwapHiddenFreeMegabytesFreeMin",
                                                     [](OPTIONSREC& o) {
                                                         o.fShowSwap = 0;
                                                         o.usFreeUnit = UNIT_FREE_MEGABYTES;
                                                         o.fShowFreeMin = 1;
                                                     },
                                                     kWorked, "43 / (38)", ""},
                                         ComposeCase{"BothHidden",
                                                     [](OPTIONSREC& o) {
                                                         // Hidden values compose to empty text, which still
                                                         // replaces the old lines. That differs from an
                                                         // unknown unit, which leaves a line as it was.
                                                         o.fShowSwap = 0;
                                                         o.fShowFree = 0;
                                                     },
                                                     kWorked, "", ""}),
                         testsupport::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Edges, Compose,
    testing::Values(ComposeCase{"ZeroBytes", [](OPTIONSREC&) {}, {0, 0, 0, 0}, "0 / 0", ""},
                    ComposeCase{"ZeroMegabytesTwoDecimals",
                                [](OPTIONSREC& o) {
                                    // Zero keeps its decimals, so the text is "0.00" and not "0".
                                    // With the free value hidden, no " / " may be left hanging
                                    // after the swap size.
                                    o.usSwapUnit = UNIT_SWAP_MEGABYTES;
                                    o.ulSwapDecimals = 2;
                                    o.fShowFree = 0;
                                },
                                {0, 0, 0, 0},
                                "0.00",
                                ""},
                    ComposeCase{"ThousandBorder", [](OPTIONSREC&) {}, {999, 0, 1000, 0}, "999 / 1,000", ""},
                    ComposeCase{"KilobyteBorder",
                                [](OPTIONSREC& o) {
                                    // One byte either side of the border: 1,023 bytes are 0 KB and
                                    // 1,024 bytes are 1 KB, again cut and not rounded.
                                    o.usSwapUnit = UNIT_SWAP_KILOBYTES;
                                    o.usFreeUnit = UNIT_FREE_KILOBYTES;
                                },
                                {1023, 0, 1024, 0},
                                "0 / 1",
                                ""},
                    ComposeCase{"FreeBelowOneMegabyteThreeDecimals",
                                [](OPTIONSREC& o) {
                                    // 700,000 / 1,048,576 is 0.66757, cut to 0.667; rounding would
                                    // give 0.668. The zero before the decimal sign must be there.
                                    o.fShowSwap = 0;
                                    o.usFreeUnit = UNIT_FREE_MEGABYTES;
                                    o.ulFreeDecimals = 3;
                                },
                                {0, 0, 700000, 0},
                                "0.667",
                                ""},
                    // Only the appended value goes without thousands separators.
                    ComposeCase{"MegabytesNoDecimalsAppended",
                                [](OPTIONSREC& o) {
                                    // Both counts are equal, so the same 1,239 MB appears in both
                                    // forms within one line. Appended byte counts do keep their
                                    // separators, as in the SwapMax case.
                                    o.usSwapUnit = UNIT_SWAP_MEGABYTES;
                                    o.fShowSwapMax = 1;
                                },
                                {1300000000, 1300000000, 45678912, 0},
                                "1,239 / (1239)",
                                "45,678,912"},
                    // Line 2 stays empty, so the painter puts the drives text straight under line 1.
                    ComposeCase{"SwapHiddenWithDrives",
                                [](OPTIONSREC& o) {
                                    // A chosen drive must not change how these two lines are
                                    // composed: the result is that of a hidden swap size alone.
                                    o.fShowSwap = 0;
                                    o.flDrives.Set(0x4);
                                },
                                kWorked, "45,678,912", ""},
                    ComposeCase{"FreeMinKeepsTwoLines", [](OPTIONSREC& o) { o.fShowFreeMin = 1; }, kWorked,
                                "12,582,912", "45,678,912 / (40,123,456)"},
                    ComposeCase{"FullStopCommaCountry",
                                [](OPTIONSREC& o) {
                                    // The separators come from the settings, not from the
                                    // program's locale. 5,767,168 bytes are exactly 5.5 MB, so the
                                    // decimal sign shows without any cutting.
                                    o.chThousands = '.';
                                    o.chDecimal = ',';
                                    o.usFreeUnit = UNIT_FREE_MEGABYTES;
                                    o.ulFreeDecimals = 1;
                                },
                                {1234567, 0, 5767168, 0},
                                "1.234.567 / 5,5",
                                ""},
                    ComposeCase{"AnyNonZeroFlagIsOn",
                                [](OPTIONSREC& o) {
                                    // The 2 has its lowest bit clear and the other value has only
                                    // its highest bit set. A comparison with 1, a test of the
                                    // lowest bit or a narrowing to 16 bits would take one of them
                                    // for off.
                                    o.fShowSwap = 2;
                                    o.fShowSwapMax = 0x80000000u;
                                },
                                kWorked, "12,582,912 / (14,680,064)", "45,678,912"},
                    ComposeCase{"DecimalsAboveThreeShowThree",
                                [](OPTIONSREC& o) {
                                    // A setting of 9 is held to three decimals for the value and
                                    // for the appended maximum. 2,000,000,000 bytes are 1907.3486
                                    // MB, so the maximum also shows the cut: .348, not .349.
                                    o.usSwapUnit = UNIT_SWAP_MEGABYTES;
                                    o.ulSwapDecimals = 9;
                                    o.fShowSwapMax = 1;
                                    o.fShowFree = 0;
                                },
                                {1100000, 2000000000, 0, 0},
                                "1.049 / (1907.348)",
                                ""},
                    ComposeCase{"SixtyFourBitBorders",
                                [](OPTIONSREC& o) {
                                    // The swap size is 2 to the power of 32, which a 32-bit count
                                    // would turn into 0. The largest free count lies just below
                                    // 17,592,186,044,416 MB, and rounding would carry it up to
                                    // that. A value with decimals has no thousands separators,
                                    // even where it is not appended.
                                    o.usFreeUnit = UNIT_FREE_MEGABYTES;
                                    o.ulFreeDecimals = 3;
                                },
                                {4294967296u, 0, UINT64_MAX, 0},
                                "4,294,967,296 / 17592186044415.999",
                                ""}),
    testsupport::CaseName());

// An unknown unit writes nothing into its line, and the lines are not joined then: joining
// kept text would make line 1 longer at every paint.
TEST(ComposeUnknownUnit, LineKeepsItsTextAndNothingIsJoined) {
    // Each row makes one of the two units unknown and leaves the other valid, so one line is kept
    // while the other must still be composed.
    struct UnitCase {
        USHORT usSwapUnit, usFreeUnit;
        const char *pszLine1, *pszLine2;
    };
    const UnitCase cases[] = {
        {999, UNIT_FREE_BYTES, "kept 1", "45,678,912"},
        {UNIT_FREE_BYTES, UNIT_FREE_BYTES, "kept 1", "45,678,912"}, // a free unit is no swap unit
        {UNIT_SWAP_BYTES, UNIT_SWAP_MEGABYTES, "12,582,912", "kept 2"},
        {UNIT_SWAP_BYTES, 308, "12,582,912", "kept 2"},
    };
    // The buffers are filled once per row and kept across three paints. Were kept text joined,
    // "kept 1" would gain another " / 45,678,912" at each paint, which a single call could not
    // tell from a one-time join.
    for (const UnitCase& c : cases) {
        OPTIONSREC opt = DisplayedDefaults();
        opt.usSwapUnit = c.usSwapUnit;
        opt.usFreeUnit = c.usFreeUnit;
        char szLine1[DISPLAY_LINE_SIZE] = "kept 1";
        char szLine2[DISPLAY_LINE_SIZE] = "kept 2";
        for (int paint = 0; paint < 3; paint++) {
            ComposeDisplayLines(&opt, &kWorked, szLine1, szLine2);
            EXPECT_STREQ(szLine1, c.pszLine1) << c.usSwapUnit << "/" << c.usFreeUnit << " paint " << paint;
            EXPECT_STREQ(szLine2, c.pszLine2) << c.usSwapUnit << "/" << c.usFreeUnit << " paint " << paint;
        }
    }

    // With the swap size hidden, line 2 moves up whether or not it was composed.
    OPTIONSREC opt = DisplayedDefaults();
    opt.fShowSwap = 0;
    opt.usFreeUnit = 0;
    char szLine1[DISPLAY_LINE_SIZE] = "kept 1";
    char szLine2[DISPLAY_LINE_SIZE] = "kept 2";
    ComposeDisplayLines(&opt, &kWorked, szLine1, szLine2);
    EXPECT_STREQ(szLine1, "kept 2");
    EXPECT_STREQ(szLine2, "");
}

// Every unit and decimals setting with the largest counts: each line fits its 64 bytes whole.
TEST(ComposeLargestCounts, EveryCompositionFitsItsLine) {
    // These are offsets added to the byte units below. They reach every unit only while the three
    // swap units, and likewise the three free units, have consecutive values.
    const USHORT units[] = {0, 1, 2};
    const DISPLAYCOUNTS max = {UINT64_MAX, UINT64_MAX, UINT64_MAX, UINT64_MAX};
    size_t cchLongest = 0;
    for (USHORT swapUnit : units)
        for (USHORT freeUnit : units)
            for (ULONG decimals = 0; decimals <= 3; decimals++)
                for (unsigned flags = 0; flags < 16; flags++) {
                    // 3 swap units, 3 free units, 4 decimals settings and 16 flag patterns make
                    // 576 compositions. Each bit of flags switches one value: bit 0 the swap size,
                    // bit 1 its maximum, bit 2 the free space, bit 3 its minimum.
                    OPTIONSREC opt = DisplayedDefaults();
                    opt.usSwapUnit = static_cast<USHORT>(UNIT_SWAP_BYTES + swapUnit);
                    opt.usFreeUnit = static_cast<USHORT>(UNIT_FREE_BYTES + freeUnit);
                    opt.ulSwapDecimals = opt.ulFreeDecimals = decimals;
                    opt.fShowSwap = flags & 1;
                    opt.fShowSwapMax = (flags >> 1) & 1;
                    opt.fShowFree = (flags >> 2) & 1;
                    opt.fShowFreeMin = (flags >> 3) & 1;
                    // Both lines inside one guarded block: a byte written past either shows.
                    char block[3 * DISPLAY_LINE_SIZE];
                    std::memset(block, '#', sizeof block);
                    char* pszLine1 = block;
                    char* pszLine2 = block + DISPLAY_LINE_SIZE;
                    pszLine1[0] = pszLine2[0] = '\0';
                    ComposeDisplayLines(&opt, &max, pszLine1, pszLine2);
                    for (size_t i = 2 * DISPLAY_LINE_SIZE; i < sizeof block; i++)
                        ASSERT_EQ(block[i], '#');
                    // strnlen stops at the line's end, so a missing NUL gives 64 and fails the
                    // assertion instead of reading on. The std::strlen further down relies on
                    // these assertions having passed.
                    const size_t cch1 = strnlen(pszLine1, DISPLAY_LINE_SIZE);
                    const size_t cch2 = strnlen(pszLine2, DISPLAY_LINE_SIZE);
                    ASSERT_LT(cch1, size_t(DISPLAY_LINE_SIZE));
                    ASSERT_LT(cch2, size_t(DISPLAY_LINE_SIZE));
                    // Never cut: an appended value always ends in its closing parenthesis.
                    if (opt.fShowSwap && opt.fShowSwapMax) {
                        EXPECT_EQ(pszLine1[cch1 - 1], ')');
                    }
                    const char* pszFree = opt.fShowSwap ? pszLine2 : pszLine1;
                    if (opt.fShowFree && opt.fShowFreeMin) {
                        EXPECT_EQ(pszFree[std::strlen(pszFree) - 1], ')');
                    }
                    cchLongest = std::max({cchLongest, cch1, cch2});
                }
    // The longest line is 57 characters: 26 for each number with its six commas, 4 for " / (" and
    // 1 for the closing parenthesis. A change to the format that lengthens a line fails here
    // before it reaches the limit of 63.
    EXPECT_EQ(cchLongest, std::strlen("18,446,744,073,709,551,615 / (18,446,744,073,709,551,615)"));

    OPTIONSREC opt = DisplayedDefaults();
    opt.fShowSwapMax = 1;
    char szLine1[DISPLAY_LINE_SIZE], szLine2[DISPLAY_LINE_SIZE];
    ComposeDisplayLines(&opt, &max, szLine1, szLine2);
    EXPECT_STREQ(szLine1, "18,446,744,073,709,551,615 / (18,446,744,073,709,551,615)");
    EXPECT_STREQ(szLine2, "18,446,744,073,709,551,615");
    opt.fShowSwapMax = 0;
    ComposeDisplayLines(&opt, &max, szLine1, szLine2);
    EXPECT_STREQ(szLine1, "18,446,744,073,709,551,615 / 18,446,744,073,709,551,615");
    EXPECT_STREQ(szLine2, "");
}

} // namespace
