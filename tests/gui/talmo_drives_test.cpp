// The drive selection in the real program: what "Show all drives" shows agrees with the drives
// line after OK and after Cancel.
#include <gtest/gtest.h>

#include "talmo_settings_fixture.h"

namespace {

using namespace settingsprogram;

TEST_F(TalmoSettings, ShowAllDrivesStaysCheckedOnlyWhileDrivesAreListed) {
    struct Case {
        const char* what;
        const char* keys; // in Select Drives
        ULONG drives;     // as saved
    };
    const Case cases[] = {
        {"Cancel", "Escape", 0},
        {"OK with no drive", "Return", 0},
        {"OK with C:", "space Return", 1u << 2}, // C:, the first drive there is
    };
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    Keys("ctrl+Next ctrl+Next"); // the Misc page, "Show all drives"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keys("space");
        ASSERT_TRUE(Focused("Select Drives")) << talmo->Stderr();
        Keys(c.keys);
        ASSERT_TRUE(Gone("Select Drives"));
        std::optional<OPTIONSREC> saved =
            SaveFromTheSavePage([&](const OPTIONSREC& r) { return r.flDrives.Get() == c.drives; });
        ASSERT_TRUE(saved) << talmo->Stderr();
        EXPECT_EQ(saved->flDrives.Get(), c.drives);
        // Back on the Misc page, Space on the box: an unchecked box opens the selection again,
        // a checked one unchecks and the line goes.
        Keys("ctrl+Prior ctrl+Prior space");
        const bool reopened = WaitFor([&] { return x.FindWindow(talmo->pid(), "Select Drives").has_value(); },
                                      c.drives ? 1s : 5s);
        EXPECT_EQ(reopened, c.drives == 0) << "the box was shown checked with no drives listed";
        if (reopened) {
            Keys("Escape");
            ASSERT_TRUE(Gone("Select Drives"));
        }
    }
}

} // namespace
