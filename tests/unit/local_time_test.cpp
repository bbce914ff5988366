// The local clock's calendar follows the time zone when it changes while the program runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "child_process.h"
#include "local_time.h"
#include "scoped_env.h"

namespace {

// A zone file of a fixed offset east of UTC in whole hours, without transitions: version 2,
// with its rule ("<+05>-5") at the end.
std::string FixedZone(int iHours) {
    char szName[16];
    std::snprintf(szName, sizeof szName, "%c%02d", iHours < 0 ? '-' : '+', iHours < 0 ? -iHours : iHours);
    const auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string header = std::string("TZif2") + std::string(15, '\0');
    for (uint32_t n : {0u, 0u, 0u, 0u, 1u, 4u}) // utc/std indicators, leaps, transitions, types, chars
        header += be32(n);
    const std::string data = be32(uint32_t(iHours * 3600)) + std::string{'\0', '\0'} + szName + '\0';
    return header + data + header + data + "\n<" + szName + ">" + std::to_string(-iHours) + "\n";
}

void Replace(const std::string& file, const std::string& text) {
    const std::string temp = file + ".new";
    std::ofstream(temp, std::ios::binary) << text;
    ASSERT_EQ(std::rename(temp.c_str(), file.c_str()), 0);
}

int HourAtEpoch() {
    struct tm tm {};
    LocalCalendar(0, &tm);
    return tm.tm_hour;
}

// TZ names a zone file; the file replaced (the zone set anew) counts from the next call, for
// the calendar and for its inverse; so does TZ set to another value.
void CheckTheZoneIsFollowed() {
    testsupport::TempDir dir;
    const std::string zone = dir.path() + "/zone";
    Replace(zone, FixedZone(2));
    testsupport::ScopedEnv tz("TZ", ":" + zone);
    EXPECT_EQ(HourAtEpoch(), 2);
    EXPECT_EQ(HourAtEpoch(), 2);

    Replace(zone, FixedZone(5));
    EXPECT_EQ(HourAtEpoch(), 5);
    struct tm tm {};
    tm.tm_year = 70, tm.tm_mday = 1, tm.tm_hour = 5, tm.tm_isdst = -1;
    EXPECT_EQ(LocalMakeTime(&tm), 0);

    std::ofstream(zone, std::ios::binary | std::ios::trunc) << FixedZone(-3); // rewritten in place
    EXPECT_EQ(HourAtEpoch(), 21);

    const std::string other = dir.path() + "/other";
    Replace(other, FixedZone(1));
    testsupport::ScopedEnv tz2("TZ", other);
    EXPECT_EQ(HourAtEpoch(), 1);
}

TEST(LocalTime, FollowsTheZoneFileWhenItIsReplaced) {
    CheckTheZoneIsFollowed();
    // TZ is back as it was: the C library's own calls, which other tests make, take it up too.
    tzset();
}

} // namespace
