// The Misc page's interval in the real program: what the user types is what is taken, when it
// is taken, and how soon the measurements follow a change.
#include <gtest/gtest.h>

#include "talmo_settings_fixture.h"

namespace {

using namespace settingsprogram;

class TalmoInterval : public TalmoSettings {
  protected:
    // The Misc page, past Show all drives, Hide frame controls, the growth alarm and the task
    // list to the interval field, whose text Tab selects so that typing replaces it.
    void ToTheInterval() { Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab"); }
};

TEST_F(TalmoInterval, AHugeIntervalCorrectedAtOnceLetsTheDisplayFollowWithinSeconds) {
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    ToTheInterval();
    Type("-5"); // taken as 4294967291: the longest pause, an hour
    Keys("Tab");
    std::this_thread::sleep_for(3s); // the pause of 2.5 s that was running is over by now
    const std::string before = Pixels(main);
    SetSwapFree(400000);
    std::this_thread::sleep_for(3s);
    ASSERT_TRUE(Pixels(main) == before) << "an hour between two measurements";
    Keys("shift+Tab");
    Type("2500");
    Keys("Tab");
    EXPECT_TRUE(WaitFor([&] { return Pixels(main) != before; }, 8s))
        << "the display follows the swap within the corrected interval";
}

} // namespace
