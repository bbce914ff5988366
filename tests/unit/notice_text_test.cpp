// The words of the desktop notices: the time left, and the sizes as a person reads them.
#include <gtest/gtest.h>

#include <string>

#include "default_options.h"
#include "notice_text.h"

namespace {

// Minutes round to the nearest: 89 s is 1 minute, 91 s is 2. Hours do too, so 95 minutes, about
// 1.6 hours, give 2. The rows keep off the exact halves, such as 30 s or 90 s, and leave the point
// between 89 and 95 minutes where hours take over open.
TEST(NoticeText, TimeLeftInWords) {
    struct Case {
        double dSeconds;
        const char* pszWords;
    } const cases[] = {
        {0, "less than a minute"},
        {29, "less than a minute"},
        {31, "about 1 minute"},
        {89, "about 1 minute"},
        {91, "about 2 minutes"},
        {6 * 60 + 10, "about 6 minutes"},
        {89 * 60 + 20, "about 89 minutes"},
        {95 * 60, "about 2 hours"},
        {24 * 3600, "about 24 hours"},
    };
    for (const Case& c : cases) {
        char sz[32];
        TimeLeftWords(c.dSeconds, sz, sizeof sz);
        EXPECT_STREQ(sz, c.pszWords) << c.dSeconds << " s";
    }
}

// Units step by 1024. Below 10 of a unit one decimal is shown, unless it is zero; from 10 on there
// is none. Digits are cut, never rounded up, so 1048575 bytes stay 1,023 KB instead of becoming
// 1,024 KB, and the largest uint64_t, just short of 16 EB, reads 15 EB.
TEST(NoticeText, SizesAsAPersonReadsThem) {
    struct Case {
        uint64_t ulBytes;
        char chThousands, chDecimal;
        const char* pszText;
    } const cases[] = {
        {0, ',', '.', "0 bytes"},
        {1, ',', '.', "1 byte"},
        {1023, ',', '.', "1,023 bytes"},
        {1023, '.', ',', "1.023 bytes"},
        {1024, ',', '.', "1 KB"},
        {1536, ',', '.', "1.5 KB"},
        {524288, ',', '.', "512 KB"},
        {1048575, ',', '.', "1,023 KB"},
        {1048576, ',', '.', "1 MB"},
        {9 * 1048576 + 1048575, ',', '.', "9.9 MB"}, // cut, not rounded up to 10
        {101711872, ',', '.', "97 MB"},
        {104857599, ',', '.', "99 MB"}, // a byte under 100 MB is under it
        {104857600, ',', '.', "100 MB"},
        {1288490189, ',', '.', "1.2 GB"},
        {1288490189, '.', ',', "1,2 GB"},
        {1288490189, ',', '\0', "1.2 GB"}, // no decimal separator set: the default
        {1073741824ull * 1023, ' ', '.', "1 023 GB"},
        {1099511627776ull * 5 / 2, ',', '.', "2.5 TB"},
        {UINT64_MAX, ',', '.', "15 EB"},
    };
    // One record serves all rows, so each pass has to set both separators, or a row would inherit
    // those of the row before.
    OPTIONSREC options = testsupport::DefaultOptions();
    for (const Case& c : cases) {
        options.chThousands = c.chThousands;
        options.chDecimal = c.chDecimal;
        char sz[48];
        FormatReadableSize(&options, c.ulBytes, sz, sizeof sz);
        EXPECT_STREQ(sz, c.pszText) << c.ulBytes << " bytes";
    }
    // Room for three characters and the terminating null, so "97 MB" is cut after the space. The
    // figure has no separators, so what the last row left in the options doesn't matter.
    char szShort[4];
    FormatReadableSize(&options, 101711872, szShort, sizeof szShort);
    EXPECT_STREQ(szShort, "97 ") << "a short buffer takes the leading part";
}

// Whatever unit the display uses, the notices say sizes as a person reads them.
TEST(NoticeText, NoticesSayReadableSizesInEveryUnitOfTheDisplay) {
    OPTIONSREC options = testsupport::DefaultOptions();
    options.chThousands = ',';
    options.chDecimal = '.';
    char szSummary[NOTICE_SUMMARY_SIZE], szBody[NOTICE_BODY_SIZE];
    // The expected texts stay the same in each pass, so a notice that followed the display's unit
    // would fail in at least two of the three.
    for (USHORT usUnit : {UNIT_FREE_BYTES, UNIT_FREE_KILOBYTES, UNIT_FREE_MEGABYTES}) {
        options.usFreeUnit = usUnit;
        // A decimal setting for the display that must not show either: the threshold still reads
        // 100 MB, not 100.0 MB.
        options.ulFreeDecimals = 1;
        // Nothing free is the lowest figure the notice can carry, and it has to read as "0 bytes"
        // rather than an empty or missing size.
        ComposeCriticalNotice(&options, 0, 104857600, szSummary, szBody);
        EXPECT_STREQ(szSummary, "Swap space is running out");
        EXPECT_STREQ(szBody, "0 bytes of swap space free, at or below the alarm's threshold of 100 MB.");
        // 370 s round to 6 minutes, and the summary and the body must both say so. The buffers
        // still hold the critical notice's text, which has to be replaced in full.
        ComposeTrendNotice(&options, 370, 1288490189, 104857600, szSummary, szBody);
        EXPECT_STREQ(szSummary, "Swap space may run out in about 6 minutes");
        EXPECT_STREQ(szBody,
                     "1.2 GB of swap space free and falling: at the rate of the last minutes it reaches "
                     "the alarm's threshold of 100 MB in about 6 minutes.");
    }
}

} // namespace
