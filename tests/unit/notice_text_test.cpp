// The words of the desktop notices: the time left, and the figures in the display's unit.
#include <gtest/gtest.h>

#include <string>

#include "default_options.h"
#include "notice_text.h"

namespace {

// Compares the composed wording with exact strings, first the time phrase alone, then whole
// notices built from one options record that is changed between calls. Times round to the nearest
// unit: 91 s gives 2 minutes and 95 minutes give 2 hours, while 89 minutes 20 s is still told in
// minutes.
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

TEST(NoticeText, FiguresInTheUnitOfTheFreeSpaceLine) {
    OPTIONSREC options = testsupport::DefaultOptions();
    options.chThousands = ',';
    options.chDecimal = '.';
    char szSummary[NOTICE_SUMMARY_SIZE], szBody[NOTICE_BODY_SIZE];
    options.usFreeUnit = UNIT_FREE_MEGABYTES;
    options.ulFreeDecimals = 1;
    // In units of 1048576 bytes the two figures are exactly 80.5 and 100.
    ComposeCriticalNotice(&options, 84410368, 104857600, szSummary, szBody);
    EXPECT_STREQ(szSummary, "Swap space is running out");
    EXPECT_STREQ(szBody, "80.5 MB of swap space free, at or below the alarm's threshold of 100.0 MB.");
    // ulFreeDecimals stays 1 from above, yet bytes are expected whole.
    options.usFreeUnit = UNIT_FREE_BYTES;
    ComposeCriticalNotice(&options, 84410368, 104857600, szSummary, szBody);
    EXPECT_STREQ(
        szBody,
        "84,410,368 bytes of swap space free, at or below the alarm's threshold of 104,857,600 bytes.");
    options.usFreeUnit = UNIT_FREE_KILOBYTES;
    ComposeTrendNotice(&options, 370, 524288000, 104857600, szSummary, szBody);
    EXPECT_STREQ(szSummary, "Swap space may run out in about 6 minutes");
    // Position 0 means the body begins with these words; 524288000 / 1024 is 512000.
    EXPECT_EQ(std::string(szBody).find("512,000 KB of swap space free and falling"), 0u) << szBody;
}

} // namespace
