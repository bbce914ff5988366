// Number formatting: thousands groups, megabytes with cut decimals, bounded buffers, separators.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "format.h"
#include "host_sys_fixture.h"

namespace {

OPTIONSREC Country(CHAR chThousands, CHAR chDecimal) {
    OPTIONSREC opt{};
    opt.chThousands = chThousands;
    opt.chDecimal = chDecimal;
    return opt;
}

const OPTIONSREC kCommaPoint = Country(',', '.');
const OPTIONSREC kPointComma = Country('.', ',');

std::string Thousands(uint64_t ul, const OPTIONSREC& opt) {
    char sz[FORMAT_THOUSANDS_SIZE];
    FormatThousands(sz, sizeof sz, ul, &opt);
    return sz;
}

std::string Megabytes(uint64_t ul, ULONG ulDecimals, const OPTIONSREC& opt) {
    char sz[FORMAT_MEGABYTES_SIZE];
    FormatMegabytes(sz, sizeof sz, ul, ulDecimals, &opt);
    return sz;
}

struct ThousandsCase {
    uint64_t ul;
    const char* pszCommaPoint;
    const char* pszPointComma;
};

TEST(FormatThousands, GroupsEveryThreeDigitsFromTheRight) {
    const ThousandsCase cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {123456, "123,456", "123.456"},
        {1234567, "1,234,567", "1.234.567"},
        {4294967295u, "4,294,967,295", "4.294.967.295"},
        {4294967296u, "4,294,967,296", "4.294.967.296"},
        {UINT64_MAX, "18,446,744,073,709,551,615", "18.446.744.073.709.551.615"},
    };
    for (const ThousandsCase& c : cases) {
        EXPECT_EQ(Thousands(c.ul, kCommaPoint), c.pszCommaPoint) << c.ul;
        EXPECT_EQ(Thousands(c.ul, kPointComma), c.pszPointComma) << c.ul;
    }
    EXPECT_EQ(std::strlen("18,446,744,073,709,551,615") + 1, size_t(FORMAT_THOUSANDS_SIZE));
}

struct MegabytesCase {
    uint64_t ulBytes;
    const char* apsz[3]; // 1, 2 and 3 decimals with the full stop
};

TEST(FormatMegabytes, CutsTheThousandthsToTheDecimalsAsked) {
    const MegabytesCase cases[] = {
        {5767168, {"5.5", "5.50", "5.500"}},
        {1100000, {"1.0", "1.04", "1.049"}},
        {700000, {"0.6", "0.66", "0.667"}},
        {1048575, {"0.9", "0.99", "0.999"}},
        {2000000000, {"1907.3", "1907.34", "1907.348"}},
        {4294967295u, {"4095.9", "4095.99", "4095.999"}},
        {0, {"0.0", "0.00", "0.000"}},
        {4294967296u, {"4096.0", "4096.00", "4096.000"}},
        {UINT64_MAX, {"17592186044415.9", "17592186044415.99", "17592186044415.999"}},
    };
    for (const MegabytesCase& c : cases)
        for (ULONG d = 1; d <= 3; d++)
            EXPECT_EQ(Megabytes(c.ulBytes, d, kCommaPoint), c.apsz[d - 1]) << c.ulBytes << " bytes, " << d;
    EXPECT_EQ(std::strlen("17592186044415.999") + 1, size_t(FORMAT_MEGABYTES_SIZE));
}

TEST(FormatMegabytes, DecimalSeparatorAndDecimalsOutsideOneToThree) {
    EXPECT_EQ(Megabytes(5767168, 1, kPointComma), "5,5");
    EXPECT_EQ(Megabytes(1234567890, 3, kPointComma), "1177,375"); // no thousands separator
    // A foreign profile may hold more than three decimals: three are shown.
    EXPECT_EQ(Megabytes(1100000, 4, kCommaPoint), "1.049");
    EXPECT_EQ(Megabytes(1100000, 0xFFFFFFFFu, kCommaPoint), "1.049");
    // No decimals: the whole megabytes alone, without any separator.
    EXPECT_EQ(Megabytes(1300000000, 0, kCommaPoint), "1239");
    EXPECT_EQ(Megabytes(UINT64_MAX, 0, kCommaPoint), "17592186044415");
}

// A zero separator would end the text at its first group or at the decimals.
TEST(Format, ZeroSeparatorsFallBackToCommaAndFullStop) {
    const OPTIONSREC zero = Country('\0', '\0');
    EXPECT_EQ(Thousands(1234567, zero), "1,234,567");
    EXPECT_EQ(Megabytes(5767168, 2, zero), "5.50");
}

// The buffer is filled with '#' beyond what is written, so any stray byte shows.
TEST(Format, ShortBuffersGetTheLeadingPartAndANul) {
    struct BoundCase {
        size_t cb;
        const char* pszThousands; // of 1,234,567
        const char* pszMegabytes; // of 5,767,168 with 3 decimals
    };
    const BoundCase cases[] = {
        {1, "", ""}, {2, "1", "5"}, {5, "1,23", "5.50"}, {9, "1,234,56", "5.500"}, {10, "1,234,567", "5.500"},
    };
    for (const BoundCase& c : cases) {
        char sz[32];
        std::memset(sz, '#', sizeof sz);
        FormatThousands(sz, c.cb, 1234567, &kCommaPoint);
        EXPECT_STREQ(sz, c.pszThousands) << c.cb;
        for (size_t i = c.cb; i < sizeof sz; i++)
            ASSERT_EQ(sz[i], '#') << "thousands, cb " << c.cb << ", byte " << i;

        std::memset(sz, '#', sizeof sz);
        FormatMegabytes(sz, c.cb, 5767168, 3, &kCommaPoint);
        EXPECT_STREQ(sz, c.pszMegabytes) << c.cb;
        for (size_t i = c.cb; i < sizeof sz; i++)
            ASSERT_EQ(sz[i], '#') << "megabytes, cb " << c.cb << ", byte " << i;
    }
    char ch = '#';
    FormatThousands(&ch, 0, 1234567, &kCommaPoint);
    FormatMegabytes(&ch, 0, 5767168, 3, &kCommaPoint);
    EXPECT_EQ(ch, '#');
}

// Arguments in the order thousands, decimal: a locale without digit groups still gets a
// separator distinct from the decimal one.
TEST(QueryCountrySeparators, TakesTheHostsSeparatorsInOrder) {
    hostfix::ScopedEnv lcAll("LC_ALL", "C");
    CHAR chThousands = '\0';
    CHAR chDecimal = '\0';
    QueryCountrySeparators(&chThousands, &chDecimal);
    EXPECT_EQ(chThousands, ',');
    EXPECT_EQ(chDecimal, '.');
}

} // namespace
