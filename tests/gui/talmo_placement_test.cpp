// The system menu's placement items in the real program, as the window manager (openbox) has
// them: on all desktops, above or below the others, kept across a hide and show by the
// free-space alarm, across a save and a restart, and across a restart of the manager; nothing and
// no error without a manager.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <filesystem>

#include "default_options.h"
#include "scaled_talmo.h"
#include "stderr_apart_from_warnings.h"

namespace {

using namespace scaled;

constexpr Resolution kScreen = {"96 dpi", 96, "", "1024x768x24"};

struct Placement {
    bool sticky = false, above = false, below = false;
    bool operator==(const Placement&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << (p.sticky ? "on all desktops" : "on one desktop") << (p.above ? ", above" : "")
              << (p.below ? ", below" : "");
}

// What the manager keeps of the window: its state atoms, and the desktop it is on, every one
// (0xFFFFFFFF) being how a manager without a sticky state keeps it on all.
Placement PlacementOf(testsupport::XDisplay& x, Window w) {
    const std::vector<std::string> state = x.NetWmState(w);
    const auto has = [&](const char* atom) {
        return std::find(state.begin(), state.end(), atom) != state.end();
    };
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    unsigned long desktop = 0;
    if (XGetWindowProperty(x.dpy(), w, XInternAtom(x.dpy(), "_NET_WM_DESKTOP", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && n == 1)
        desktop = *reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFul;
    if (data) XFree(data);
    return {has("_NET_WM_STATE_STICKY") || desktop == 0xFFFFFFFFul, has("_NET_WM_STATE_ABOVE"),
            has("_NET_WM_STATE_BELOW")};
}

// A profile with the free-space alarm on and never-hide off: the window goes while more than
// 100 MB are free and comes back at 100.
OPTIONSREC AlarmProfile() {
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.fMinFreeAlarm = 1, rec.fNeverHide = 0, rec.ulMinFreeMB = 100;
    rec.wpFrame.x = 100, rec.wpFrame.y = 300, rec.wpFrame.cx = 400, rec.wpFrame.cy = 150;
    return rec;
}

TEST(TalmoPlacement, TheMenuItemsSetTheManagersStatesWhichStayAcrossHideShowAndRestart) {
    TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
    Session s(kScreen, true);
    ASSERT_EQ(s.error(), "");
    s.host().SetFreeMb(50);
    s.host().WriteProfile(AlarmProfile());
    ASSERT_TRUE(s.Start()) << s.talmo().Stderr();
    testsupport::XDisplay& x = s.x();
    ASSERT_TRUE(WaitFor([&] { return x.Viewable(s.main()); }, 5s));
    EXPECT_EQ(PlacementOf(x, s.main()), Placement{});

    struct Step {
        const char* key; // the item's mnemonic in the system menu
        Placement then;
    };
    const Step steps[] = {
        {"k", {true, false, false}},  // On all desktops
        {"a", {true, true, false}},   // Keep above others
        {"b", {true, false, true}},   // Keep below others: no longer above
        {"b", {true, false, false}},  // again: neither
        {"k", {false, false, false}}, // on one desktop again
        {"k", {true, false, false}},  {"b", {true, false, true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(s.OpenSystemMenu() && s.Keys(step.key));
        Placement now;
        EXPECT_TRUE(WaitFor([&] { return (now = PlacementOf(x, s.main())) == step.then; }, 5s)) << now;
    }
    const Placement parked{true, false, true};

    // The alarm takes the window off the screen and brings it back.
    s.host().SetFreeMb(200);
    ASSERT_TRUE(WaitFor([&] { return !x.Viewable(s.main()); }, 10s)) << "the alarm hides it";
    s.host().SetFreeMb(50);
    ASSERT_TRUE(WaitFor([&] { return x.Viewable(s.main()); }, 10s)) << "and shows it";
    Placement now;
    EXPECT_TRUE(WaitFor([&] { return (now = PlacementOf(x, s.main())) == parked; }, 5s)) << now;

    // Saved with the settings, and so at the next start from its first map.
    const std::string before = s.host().Profile();
    ASSERT_TRUE(s.ClickNumbers(1) && s.Keys("ctrl+s"));
    ASSERT_TRUE(WaitFor([&] { return s.host().Profile() != before; }, 5s)) << s.talmo().Stderr();
    ASSERT_EQ(s.Stop(), 0) << s.talmo().Stderr();
    ASSERT_TRUE(s.Start()) << s.talmo().Stderr();
    EXPECT_TRUE(WaitFor([&] { return (now = PlacementOf(x, s.main())) == parked; }, 5s)) << now;

    // A manager started anew takes the states from the window as it finds it.
    ASSERT_EQ(s.server().RestartManager(), "");
    EXPECT_TRUE(WaitFor([&] { return (now = PlacementOf(x, s.main())) == parked; }, 5s)) << now;
    EXPECT_TRUE(x.Viewable(s.main()));
    EXPECT_EQ(s.Stop(), 0);
    EXPECT_EQ(testsupport::StderrApartFromWarnings(s.talmo().Stderr()), "");
}

// Without a manager the items are taken, and change nothing that anyone sees or hears of.
TEST(TalmoPlacement, WithoutAManagerTheItemsChangeNothingAndSayNothing) {
    Session s(kScreen, false);
    ASSERT_EQ(s.error(), "");
    ASSERT_TRUE(s.Start()) << s.talmo().Stderr();
    testsupport::XDisplay& x = s.x();
    const std::optional<Geometry> before = x.Geometry(s.main());
    for (const char* key : {"k", "a", "b"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(s.OpenSystemMenu() && s.Keys(key));
    }
    std::this_thread::sleep_for(300ms);
    const std::optional<Geometry> after = x.Geometry(s.main());
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(after->mapped);
    EXPECT_EQ(std::tie(after->x, after->y, after->width, after->height),
              std::tie(before->x, before->y, before->width, before->height));
    EXPECT_TRUE(s.talmo().Running());
    EXPECT_EQ(s.Stop(), 0);
    EXPECT_EQ(s.talmo().Stderr(), "");
}

// A window kept off the task bar is kept out of the pagers too, from its start and as the Misc
// page turns the entry off and on again.
TEST(TalmoPlacement, OffTheTaskBarIsOutOfThePagers) {
    TALMO_NEED_PROGRAMS(TALMO_WINDOW_MANAGER);
    Session s(kScreen, true);
    ASSERT_EQ(s.error(), "");
    OPTIONSREC rec = AlarmProfile();
    rec.fMinFreeAlarm = 0, rec.fTaskList = 0;
    s.host().WriteProfile(rec);
    ASSERT_TRUE(s.Start()) << s.talmo().Stderr();
    const auto skips = [&](int both) {
        const std::vector<std::string> state = s.x().NetWmState(s.main());
        return std::count(state.begin(), state.end(), "_NET_WM_STATE_SKIP_TASKBAR") == both &&
               std::count(state.begin(), state.end(), "_NET_WM_STATE_SKIP_PAGER") == both;
    };
    EXPECT_TRUE(WaitFor([&] { return skips(1); }, 5s));
    ASSERT_TRUE(s.ClickNumbers(3));
    ASSERT_NE(s.WaitForTitled("TALMO Settings"), 0u);
    // Misc, and its fifth stop: "Show on tasklist" (the alarm's threshold is hidden; Warnings...
    // comes before it).
    ASSERT_TRUE(s.Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab space"));
    EXPECT_TRUE(WaitFor([&] { return skips(0); }, 5s)) << "on the task bar, and in the pagers";
    ASSERT_TRUE(s.Keys("space"));
    EXPECT_TRUE(WaitFor([&] { return skips(1); }, 5s)) << "off both again";
    EXPECT_EQ(s.Stop(), 0);
    EXPECT_EQ(testsupport::StderrApartFromWarnings(s.talmo().Stderr()), "");
}

} // namespace
