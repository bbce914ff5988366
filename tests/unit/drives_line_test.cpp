// The drives line: its text composed from a cycle's figures at the borders, and the figures
// measured of the chosen drives of a host folder.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "drives_line.h"
#include "host_sys_fixture.h"
#include "monitor_cycle.h"

namespace {

// The largest free megabytes a drive can report: a 64-bit byte count shifted by 20 bits.
constexpr uint64_t kLargestMB = UINT64_MAX >> 20;

DRIVEFIGURES Figures(std::initializer_list<std::pair<char, uint64_t>> drives) {
    DRIVEFIGURES f{};
    for (auto [letter, mb] : drives) {
        f.flAnswered |= 1u << (letter - 'A');
        f.aulFreeMB[letter - 'A'] = mb;
    }
    return f;
}

DRIVEFIGURES EveryDrive(uint64_t mb) {
    DRIVEFIGURES f{};
    f.flAnswered = (1u << DRIVE_LETTERS) - 1;
    for (uint64_t& m : f.aulFreeMB)
        m = mb;
    return f;
}

TEST(DrivesText, ComposesTheAnsweredDrivesAndCutsWhatDoesNotFitWhole) {
    struct Case {
        const char* what;
        DRIVEFIGURES figures;
        size_t cb; // the buffer's size
        const char* text;
    };
    const Case cases[] = {
        {"no drive answered", Figures({}), DISPLAY_DRIVES_SIZE, ""},
        {"two drives", Figures({{'C', 812}, {'D', 45}}), DISPLAY_DRIVES_SIZE, "C:812 D:45 "},
        {"letter order, a full drive", Figures({{'Z', 7}, {'A', 0}}), DISPLAY_DRIVES_SIZE, "A:0 Z:7 "},
        {"a figure that was not answered is not shown",
         [] {
             DRIVEFIGURES f = Figures({{'C', 1}});
             f.aulFreeMB['D' - 'A'] = 99;
             return f;
         }(),
         DISPLAY_DRIVES_SIZE, "C:1 "},
        {"26 drives", EveryDrive(5), DISPLAY_DRIVES_SIZE,
         "A:5 B:5 C:5 D:5 E:5 F:5 G:5 H:5 I:5 J:5 K:5 L:5 M:5 N:5 O:5 P:5 Q:5 R:5 S:5 T:5 U:5 V:5 W:5 X:5 "
         "Y:5 Z:5 "},
        {"26 drives, the largest figures, all in the display record", EveryDrive(kLargestMB),
         DISPLAY_DRIVES_SIZE,
         "A:17592186044415 B:17592186044415 C:17592186044415 D:17592186044415 E:17592186044415 "
         "F:17592186044415 G:17592186044415 H:17592186044415 I:17592186044415 J:17592186044415 "
         "K:17592186044415 L:17592186044415 M:17592186044415 N:17592186044415 O:17592186044415 "
         "P:17592186044415 Q:17592186044415 R:17592186044415 S:17592186044415 T:17592186044415 "
         "U:17592186044415 V:17592186044415 W:17592186044415 X:17592186044415 Y:17592186044415 "
         "Z:17592186044415 "},
        {"a 64-bit figure", Figures({{'Q', UINT64_MAX}}), DISPLAY_DRIVES_SIZE, "Q:18446744073709551615 "},
        // 60 bytes hold three of the largest entries; the fourth is cut, a short one after fits.
        {"the cut",
         Figures({{'A', kLargestMB}, {'B', kLargestMB}, {'C', kLargestMB}, {'D', kLargestMB}, {'Z', 5}}), 60,
         "A:17592186044415 B:17592186044415 C:17592186044415 Z:5 "},
        {"an entry and its NUL fill the buffer", Figures({{'C', 812}}), 7, "C:812 "},
        {"one byte short of the NUL", Figures({{'C', 812}}), 6, ""},
        {"a short entry after a cut one", Figures({{'C', 812}, {'D', 4}}), 6, "D:4 "},
        {"no room at all", Figures({{'C', 812}}), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buffer inside a guarded block, holding an earlier, longer text.
        char block[DISPLAY_DRIVES_SIZE + 16];
        std::memset(block, '#', sizeof block);
        ComposeDrivesText(&c.figures, block, c.cb);
        for (size_t i = c.cb; i < sizeof block; i++)
            ASSERT_EQ(block[i], '#') << "written past the buffer at " << i;
        if (c.cb == 0) continue;
        EXPECT_STREQ(block, c.text);
        for (size_t i = std::strlen(c.text); i < c.cb; i++)
            ASSERT_EQ(block[i], '\0') << "nothing of the earlier text is left at " << i;
    }
}

// C: a folder, S: the swap drive with 1,024 MB free, D: not in the map.
class DriveFigures : public hostfix::TempHost {};

TEST_F(DriveFigures, OnlyChosenDrivesThatAnswerAreMeasured) {
    make_host("C: drive_c\nS: swap meminfo\nboot C:\n", "SwapTotal:  2097152 kB\nSwapFree:   1048576 kB\n");
    const auto bit = [](char letter) { return 1u << (letter - 'A'); };
    DRIVEFIGURES f;
    std::memset(&f, 0xA5, sizeof f); // what an earlier cycle left
    MeasureDrives(bit('C') | bit('D') | bit('S') | 1u << 26, &f);
    EXPECT_EQ(f.flAnswered, bit('C') | bit('S')) << "D: is not there, and there is no 27th letter";
    EXPECT_EQ(f.aulFreeMB['S' - 'A'], 1024u);
    EXPECT_EQ(f.aulFreeMB['D' - 'A'], 0u);

    MeasureDrives(bit('S'), &f);
    EXPECT_EQ(f.flAnswered, bit('S')) << "C: is measured only while chosen";
    EXPECT_EQ(f.aulFreeMB['C' - 'A'], 0u);
}

} // namespace
