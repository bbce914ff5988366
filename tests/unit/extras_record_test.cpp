// The settings beside the 140-byte record: what a stored value gives, and a profile round trip.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "case_name.h"
#include "extras.h"
#include "host_profile_fixture.h"
#include "profile.h"

namespace {

// SetDefaultExtras has to fill every byte: rec starts uninitialised, and the tests compare whole
// records with memcmp.
EXTRASREC Defaults() {
    EXTRASREC rec;
    SetDefaultExtras(&rec);
    return rec;
}

// Builds the stored form of a record. The bytes are cut or zero-padded to cb, then cb is written
// over the first two, so the length field agrees with the length: 40 gives a cut record that says
// 40, EXTRASREC_SIZE + 24 a padded one that says 88. This needs the length to be the record's
// first field, and cb to be at least 2 and to fit a USHORT.
std::string Bytes(const EXTRASREC& rec, size_t cb = EXTRASREC_SIZE) {
    std::string bytes(reinterpret_cast<const char*>(&rec), sizeof rec);
    bytes.resize(cb, '\0');
    const USHORT cbField = static_cast<USHORT>(cb);
    std::memcpy(bytes.data(), &cbField, sizeof cbField);
    return bytes;
}

struct StoredCase {
    const char* pszName;
    // Applied to a record of defaults, so a row names only the fields it is about.
    void (*change)(EXTRASREC&);
    size_t cbStored;            // the value's length as stored (its cb field says the same)
    bool fTaken;                // false: damaged, the caller keeps what it had
    const char* pszWhy;         // the reason given (damaged), or the fields that took their defaults
    // Null in the damaged rows, where the test returns before calling it. Otherwise it gets the
    // record as changed, not a fresh set of defaults, so fields it leaves alone must come back as
    // stored.
    void (*expect)(EXTRASREC&); // what the known fields become, from the stored ones
};

void Same(EXTRASREC&) {}

const StoredCase kStored[] = {
    {"AsWritten",
     [](EXTRASREC& r) {
         // Both history dimensions are set, because a width without a height is read as no size at
         // all.
         r.ulWarnLevel = 512, r.usWarnUnit = LEVEL_UNIT_MEGABYTES, r.fSticky = 1, r.usHistoryCx = 700,
         r.usHistoryCy = 420;
     },
     EXTRASREC_SIZE, true, "", Same},
    {"ANewerVersionIsReadForTheFieldsKnown",
     [](EXTRASREC& r) { r.usVersion = 7, r.ulStacking = STACKING_BELOW; }, EXTRASREC_SIZE + 24, true, "",
     [](EXTRASREC& r) { r.usVersion = EXTRASREC_VERSION; }},
    {"TooShort", Same, 40, false, "it is too short", nullptr},
    {"NoVersion", [](EXTRASREC& r) { r.usVersion = 0; }, EXTRASREC_SIZE, false, "it has no version", nullptr},
    {"FlagsOfAnyNonZeroValueAreOn", [](EXTRASREC& r) { r.fNotify = 0x100, r.fSound = 0, r.fSticky = 7; },
     EXTRASREC_SIZE, true, "", [](EXTRASREC& r) { r.fNotify = 1, r.fSticky = 1; }},
    {"FieldsOutOfRangeTakeTheirDefaults",
     [](EXTRASREC& r) {
         // Several bad fields at once show that one does not end the check: each is named in the
         // reason, separated by commas, and the value is still taken. 100 is the first percentage
         // out of range.
         r.usWarnUnit = 9, r.usCriticalUnit = 0, r.ulCriticalPercent = 100, r.ulHorizonMinutes = 100000,
         r.ulStacking = 3;
     },
     EXTRASREC_SIZE, true,
     "the warning level's unit, the critical level's unit, the critical level, the horizon, the stacking",
     [](EXTRASREC& r) {
         const EXTRASREC d = Defaults();
         r.usWarnUnit = d.usWarnUnit, r.ulWarnLevel = d.ulWarnLevel, r.usCriticalUnit = d.usCriticalUnit,
         r.ulCriticalPercent = d.ulCriticalPercent, r.ulHorizonMinutes = d.ulHorizonMinutes,
         r.ulStacking = STACKING_NORMAL;
     }},
    {"AHistorySizeTooLargeIsNone", [](EXTRASREC& r) { r.usHistoryCx = 700, r.usHistoryCy = 40000; },
     EXTRASREC_SIZE, true, "the history window's size",
     [](EXTRASREC& r) { r.usHistoryCx = r.usHistoryCy = 0; }},
    {"AHistorySizeWithoutHeightIsNone", [](EXTRASREC& r) { r.usHistoryCx = 700; }, EXTRASREC_SIZE, true,
     "the history window's size", [](EXTRASREC& r) { r.usHistoryCx = 0; }},
    {"APercentAbove99IsOutOfRange",
     [](EXTRASREC& r) { r.usWarnUnit = LEVEL_UNIT_PERCENT, r.ulWarnLevel = 100; }, EXTRASREC_SIZE, true,
     "the warning level", [](EXTRASREC& r) { r.ulWarnLevel = Defaults().ulWarnLevel; }},
};

class StoredExtras : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredExtras, GiveTheSettingsOrAreRefused) {
    const StoredCase& c = GetParam();
    EXTRASREC stored = Defaults();
    c.change(stored);
    const std::string bytes = Bytes(stored, c.cbStored);

    EXTRASREC out;
    // The pattern shows two things: a refused value leaves every byte of out alone, and a taken
    // one leaves none of the pattern behind.
    std::memset(&out, 0xA5, sizeof out);
    // Starts as a non-empty text, so the rows that expect "" prove that the reason is cleared when
    // nothing is wrong.
    char why[300] = "unset";
    EXPECT_EQ(CheckLoadedExtras(bytes.data(), bytes.size(), &out, why, sizeof why), c.fTaken);
    EXPECT_STREQ(why, c.pszWhy);
    if (!c.fTaken) {
        EXTRASREC untouched;
        std::memset(&untouched, 0xA5, sizeof untouched);
        EXPECT_EQ(std::memcmp(&out, &untouched, sizeof out), 0);
        return;
    }
    EXTRASREC expected = stored;
    // The result carries the length of the record as known here, even when a longer one was
    // stored.
    expected.cb = EXTRASREC_SIZE;
    c.expect(expected);
    EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredExtras, ::testing::ValuesIn(kStored), testsupport::CaseName());

// The extra byte goes on after Bytes has written the length field; passing 65 to Bytes would make
// the two agree. As a plain TEST it runs in the suite StoredExtras, apart from the parameterized
// Cases/StoredExtras.
TEST(StoredExtras, ALengthFieldThatDisagreesIsDamage) {
    std::string bytes = Bytes(Defaults());
    bytes.push_back('\0'); // 65 bytes whose cb says 64
    EXTRASREC out = Defaults();
    char why[300];
    EXPECT_FALSE(CheckLoadedExtras(bytes.data(), bytes.size(), &out, why, sizeof why));
    EXPECT_STREQ(why, "its length field disagrees with its length");
}

class ExtrasProfile : public proffix::ProfileDir {};

// Written beside the record and read back; a profile of an older Talmo, with the record alone,
// gives the defaults; a damaged value gives them with a word on standard error.
TEST_F(ExtrasProfile, ReadsBackWhatWasWrittenAndDefaultsWithoutIt) {
    EXTRASREC saved = Defaults();
    saved.ulWarnLevel = 30, saved.fSound = 0, saved.ulStacking = STACKING_ABOVE;
    {
        // Each step opens the profile in a block of its own, so the handle is gone before the
        // file's text is replaced and the next open reads the new text.
        proffix::Profile prof(hprof_open(file().c_str(), nullptr, 0));
        ASSERT_TRUE(prof);
        ASSERT_EQ(hprof_write(prof.get(), PROFILE_APP, PROFILE_EXTRAS_KEY, &saved, sizeof saved, nullptr, 0),
                  0);
        EXTRASREC read;
        ReadProfileExtras(prof.get(), "C:\\TALMO.INI", &read);
        EXPECT_EQ(std::memcmp(&read, &saved, sizeof read), 0);
    }
    proffix::put(file(), "[TALMO]\nOPTIONS = 8c000000\n");
    {
        proffix::Profile prof(hprof_open(file().c_str(), nullptr, 0));
        // Starting from the saved settings rather than the defaults shows that ReadProfileExtras
        // writes the defaults itself when the key is absent.
        EXTRASREC read = saved;
        ReadProfileExtras(prof.get(), "C:\\TALMO.INI", &read);
        const EXTRASREC d = Defaults();
        EXPECT_EQ(std::memcmp(&read, &d, sizeof read), 0);
    }
    // Four bytes whose length field says 4: the lengths agree, so the reason reported is the
    // shortness.
    proffix::put(file(), "[TALMO]\nEXTRAS = 0400 0100\n");
    {
        proffix::Profile prof(hprof_open(file().c_str(), nullptr, 0));
        EXTRASREC read = saved;
        ::testing::internal::CaptureStderr();
        ReadProfileExtras(prof.get(), "C:\\TALMO.INI", &read);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("C:\\TALMO.INI: the value EXTRAS is damaged (it is too short)"), std::string::npos)
            << err;
        // Unlike CheckLoadedExtras, which leaves the caller's record alone on damage,
        // ReadProfileExtras replaces it with the defaults.
        const EXTRASREC d = Defaults();
        EXPECT_EQ(std::memcmp(&read, &d, sizeof read), 0);
    }
}

} // namespace
