// The Misc page's interval in the real program: what the user types is what is taken, when it
// is taken, and how soon the measurements follow a change.
#include <gtest/gtest.h>

#include "talmo_settings_fixture.h"

namespace {

using namespace settingsprogram;

class TalmoInterval : public TalmoSettings {
  protected:
    // The Misc page, past Show all drives, Hide frame controls, the growth alarm, Warnings... and
    // the task list to the interval field, whose text Tab selects so that typing replaces it.
    void ToTheInterval() { Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab Tab"); }
};

TEST_F(TalmoInterval, AHugeIntervalCorrectedAtOnceLetsTheDisplayFollowWithinSeconds) {
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    ToTheInterval();
    Type("3600000"); // the longest pause, an hour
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

TEST_F(TalmoInterval, ATypedIntervalIsTakenByEnterAndByClosingTheNotebookAnyWay) {
    struct Case {
        const char* what;
        const char* typed;
        const char* keys; // after the typing; empty: the window manager's close request
        ULONG saved;
    };
    const Case cases[] = {
        {"Escape", "5000", "Escape", 5000},
        {"Enter, then Escape", "6000", "Return Escape", 6000},
        {"the manager's close request", "7000", "", 7000},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Window nb = OpenNotebook();
        ASSERT_NE(nb, 0u) << talmo->Stderr();
        ToTheInterval();
        Type(c.typed);
        if (*c.keys)
            Keys(c.keys);
        else
            x.SendDeleteRequest(nb);
        ASSERT_TRUE(WaitFor([&] { return Notebooks().empty(); }, 5s));
        ASSERT_EQ(Xdo("windowfocus --sync " + std::to_string(main) + " key ctrl+s"), 0);
        std::optional<OPTIONSREC> saved;
        WaitFor([&] { return (saved = Saved(Ini())) && saved->ulInterval.Get() == c.saved; }, 5s);
        ASSERT_TRUE(saved) << talmo->Stderr();
        EXPECT_EQ(saved->ulInterval.Get(), c.saved);
    }
}

TEST_F(TalmoInterval, EnterInTheFieldTakesTheIntervalWhileTheNotebookStaysOpen) {
    rec.ulInterval.Set(600000); // ten minutes between measurements
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    ToTheInterval();
    Type("300");
    Keys("Return");
    const std::string before = Pixels(main);
    SetSwapFree(400000);
    EXPECT_TRUE(WaitFor([&] { return Pixels(main) != before; }, 5s)) << "measured every 300 ms";
    EXPECT_EQ(Notebooks().size(), 1u);
}

// A number outside the bounds that the help states, 100 to 3,600,000 ms, is shown and run as
// the nearest bound once the field loses the keyboard, and the display goes on.
TEST_F(TalmoInterval, ANumberOutsideTheBoundsIsShownStoredAndRunAsTheNearestBound) {
    rec.ulInterval.Set(600000); // ten minutes: only a change of the interval brings a measurement
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    ToTheInterval();
    uint64_t free = 400000;
    struct Case {
        const char* typed;
        const char* shown;
        ULONG saved;
        int measurements; // seen one after another, within a second each
    };
    for (const Case& c : {Case{"4294967296", "3600000", 3600000, 1}, Case{"-1", "100", 100, 3}}) {
        SCOPED_TRACE(c.typed);
        std::string before = Pixels(main);
        SetSwapFree(free -= 10000);
        Type(c.typed);
        Keys("Tab shift+Tab ctrl+c"); // taken, then selected whole and copied
        std::string shown;
        WaitFor([&] { return (shown = x.Clipboard()) == c.shown; }, 5s);
        EXPECT_EQ(shown, c.shown);
        for (int i = 0; i < c.measurements; i++) {
            EXPECT_TRUE(WaitFor([&] { return Pixels(main) != before; }, 1s)) << "measurement " << i;
            before = Pixels(main);
            SetSwapFree(free -= 10000);
        }
        std::optional<OPTIONSREC> saved =
            SaveFromTheSavePage([&](const OPTIONSREC& r) { return r.ulInterval.Get() == c.saved; });
        ASSERT_TRUE(saved) << talmo->Stderr();
        EXPECT_EQ(saved->ulInterval.Get(), c.saved);
        Keys("ctrl+Prior ctrl+Prior Tab Tab Tab Tab Tab"); // from the Save page back to the field
    }
}

TEST_F(TalmoInterval, TheFieldTakesNoMoreThanTheNineCharactersThatCount) {
    struct Case {
        const char* typed;
        const char* shown; // as copied from the field
        ULONG saved;
    };
    const Case cases[] = {
        {"0000000001500", "100", 100}, // 000000000: no pause, so the shortest
        {"0000015000", "1500", 1500},  // 000001500
        {"2500", "2500", 2500},
    };
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    ToTheInterval();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        Keys("Tab shift+Tab ctrl+c"); // taken, then selected whole and copied
        std::string shown;
        WaitFor([&] { return (shown = x.Clipboard()) == c.shown; }, 5s);
        EXPECT_EQ(shown, c.shown);
        std::optional<OPTIONSREC> saved =
            SaveFromTheSavePage([&](const OPTIONSREC& r) { return r.ulInterval.Get() == c.saved; });
        ASSERT_TRUE(saved) << talmo->Stderr();
        EXPECT_EQ(saved->ulInterval.Get(), c.saved);
        Keys("ctrl+Prior ctrl+Prior Tab Tab Tab Tab Tab"); // from the Save page back to the field
    }
}

} // namespace
