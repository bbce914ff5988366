// The built-in defaults as a stored record: what the loader makes of them, and what setting them
// leaves alone.
#include <gtest/gtest.h>

#include <cstring>

#include "default_options.h"
#include "profile.h"

namespace {

// Saved as they are, the defaults come back byte for byte: nothing of them is out of range.
TEST(OptionsRecord, TheDefaultsAreARecordTheLoaderTakesAsItIs) {
    const OPTIONSREC rec = testsupport::DisplayedDefaults();
    OPTIONSREC loaded;
    std::memset(&loaded, 0xA5, sizeof loaded);
    ASSERT_TRUE(CheckLoadedOptions(&rec, sizeof rec, &loaded));
    EXPECT_EQ(std::memcmp(&loaded, &rec, sizeof rec), 0);
}

// The frame's place, cb, the separators and the reserved bytes belong to others; the font name
// is cleared whole, so no stale byte after its NUL reaches TALMO.INI.
TEST(OptionsRecord, TheDefaultsLeaveTheFrameTheReservedBytesAndTheSeparators) {
    unsigned char before[OPTIONSREC_SIZE];
    std::memset(before, 0xA5, sizeof before);
    OPTIONSREC rec;
    std::memcpy(&rec, before, sizeof rec);
    SetDefaultOptions(&rec);
    unsigned char after[OPTIONSREC_SIZE];
    std::memcpy(after, &rec, sizeof after);
    struct Kept {
        const char* what;
        size_t off, len;
    };
    const Kept kept[] = {
        {"cb and the reserved word", 0, offsetof(OPTIONSREC, wpFrame)},
        {"wpFrame", offsetof(OPTIONSREC, wpFrame), sizeof(WNDPOS)},
        {"the separators and the reserved bytes", offsetof(OPTIONSREC, chThousands),
         offsetof(OPTIONSREC, flDrives) - offsetof(OPTIONSREC, chThousands)},
    };
    for (const Kept& k : kept)
        for (size_t i = k.off; i < k.off + k.len; i++)
            EXPECT_EQ(after[i], before[i]) << k.what << " at " << i;
    for (size_t i = offsetof(OPTIONSREC, szFont); i < OPTIONSREC_SIZE; i++)
        EXPECT_EQ(after[i], 0) << "szFont at " << i;
}

} // namespace
