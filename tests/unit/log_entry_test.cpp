// The log entry's exact bytes.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "log_thread.h"

namespace {

// Builds a calendar time from plain numbers, has FormatLogEntry write it with the two byte counts,
// and returns exactly the bytes it reports. The month counts from 0, so 2 is March, and the
// weekday is passed in.
std::string Entry(int year, int mon, int mday, int wday, int h, int m, int s, uint64_t swap, uint64_t freeb) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = mon;
    t.tm_mday = mday;
    t.tm_wday = wday;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    char buf[LOG_ENTRY_SIZE];
    size_t n = FormatLogEntry(buf, sizeof buf, &t, swap, freeb);
    return std::string(buf, n);
}

TEST(LogEntry, TwoLinesWithCarriageReturns) {
    EXPECT_EQ(Entry(1993, 2, 5, 5, 9, 4, 7, 2097152, 52428800),
              "Fri Mar  5 09:04:07 1993\r\n Swapper: 2097152 bytes, Free: 52428800 bytes\r\n");
    // The free count is 2^64 - 1, the largest uint64_t.
    EXPECT_EQ(Entry(2026, 11, 22, 2, 23, 59, 0, 0, 18446744073709551615ull),
              "Tue Dec 22 23:59:00 2026\r\n Swapper: 0 bytes, Free: 18446744073709551615 bytes\r\n");
}

} // namespace
