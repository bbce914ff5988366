// The trend's notice as it goes out on a real bus: the program's refreshes fed a fall of the
// free space on a clock of the test's own, the notice told in words and updated as the words
// change, then withdrawn when the space rises.
#include "host_gui_fixture.h"
// clang-format off
#include "default_options.h"
#include "extras.h"
#include "free_trend.h"
#include "host/hnotify.h"
#include "scoped_env.h"
#include "session_bus.h"
#include "warnings.h"
// clang-format on

namespace {

using namespace std::chrono_literals;
using hosttest::PumpUntil;

constexpr uint64_t MB = 1048576;

class TrendNotice : public hosttest::HostGui {};

TEST_F(TrendNotice, AFallWithinTheHorizonIsToldInWordsAndWithdrawnWhenTheSpaceRises) {
    TALMO_NEED_NOTIFICATION_SERVER();
    testsupport::SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer());
    ASSERT_TRUE(bus.StartRecording());
    testsupport::ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", bus.address());

    hwin_register_class("TrendOwner", hwin_default_proc, 0, 0);
    const HWIN owner = hwin_create(HWIN_DESKTOP, "TrendOwner", "", 0, 0, 0, 10, 10, 0, 1, nullptr);
    ASSERT_NE(owner, 0u);
    OPTIONSREC options = testsupport::DisplayedDefaults();
    options.usFreeUnit = UNIT_FREE_MEGABYTES;
    options.ulMinFreeMB = 100; // the free-space alarm stays off: only the trend speaks
    EXTRASREC extras;
    SetDefaultExtras(&extras); // a horizon of 15 minutes
    DISPLAYREC display{};
    WINDATA data{};
    data.pOptions = &options;
    data.pExtras = &extras;
    data.pDisplay = &display;
    StartWarnings(owner, &data);
    EXPECT_EQ(hnotify_status(), HN_STATUS_IDLE) << "the bus is taken only when a notice needs it";

    // 1 MB a second from 1,000 MB of 4 GB: after a minute, 840 s to 100 MB (14 minutes); at
    // 92.5 s, 807.5 s (13); at 120 s, 780 s.
    // The measurement thread samples the trend; the refresh reads its slope.
    FREETREND trend{};
    auto measure = [&](double t, uint64_t free) {
        AddFreeSample(&trend, t, free);
        display.dTrendSlope = trend.dSlope;
        CheckWarnings(&data, free, 4096 * MB, t);
    };
    for (double t = 0; t <= 120; t += 2.5) {
        measure(5000 + t, static_cast<uint64_t>((1000 - t) * MB));
        hwin_pump(0);
        // The first notice takes the bus: the server answers before the next step of the fall.
        if (hnotify_status() == HN_STATUS_CONNECTING) {
            EXPECT_TRUE(PumpUntil([] { return hnotify_status() == HN_STATUS_READY; }));
        }
    }
    std::vector<testsupport::NotifyCall> calls;
    EXPECT_TRUE(PumpUntil([&] { return (calls = bus.Notifies()).size() == 2 && calls[1].id != 0; }));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].urgency, 1) << "normal";
    EXPECT_EQ(calls[0].replaces, 0u);
    EXPECT_EQ(calls[0].summary, "Swap space may run out in about 14 minutes");
    EXPECT_EQ(calls[0].body,
              "940 MB of swap space free and falling: at the rate of the last minutes it reaches "
              "the alarm's threshold of 100 MB in about 14 minutes.");
    EXPECT_EQ(calls[1].replaces, calls[0].id) << "updated in place";
    EXPECT_EQ(calls[1].summary, "Swap space may run out in about 13 minutes");

    // The space rises: the trend begins anew and the notice goes.
    measure(5122.5, 1200 * MB);
    EXPECT_TRUE(PumpUntil([&] {
        for (uint32_t id : bus.Closes())
            if (id == calls[0].id) return true;
        return false;
    }));
    EXPECT_EQ(bus.Notifies().size(), 2u);
    StopWarnings();
    hwin_destroy(owner);
}

// What the user did with a notice, as the client window has it.
WINDATA* pEventData = nullptr;
int iDismissals = 0;
HwResult NoticeOwnerProc(HWIN hwnd, HwMsg msg, HwParam mp1, HwParam mp2) {
    if (msg == UM_NOTICEEVENT && pEventData) {
        if (mp2 == HN_EVENT_DISMISSED) iDismissals++;
        WarningNoticeEvent(hwnd, pEventData, mp1, mp2);
        return 0;
    }
    return hwin_default_proc(hwnd, msg, mp1, mp2);
}

// The time-left notice stays up past the server's own time for a notice (2 s here) while the
// fall goes on; closed by the user, it comes back once the time left has halved.
TEST_F(TrendNotice, StaysPastTheServersTimeoutAndComesBackAtHalfTheTimeLeft) {
    TALMO_NEED_NOTIFICATION_SERVER();
    testsupport::SessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    ASSERT_TRUE(bus.StartServer("[urgency_low]\n    timeout = 2\n[urgency_normal]\n    timeout = 2\n"));
    ASSERT_TRUE(bus.StartRecording());
    testsupport::ScopedEnv env("DBUS_SESSION_BUS_ADDRESS", bus.address());
    hwin_register_class("NoticeOwner", NoticeOwnerProc, 0, 0);
    const HWIN owner = hwin_create(HWIN_DESKTOP, "NoticeOwner", "", 0, 0, 0, 10, 10, 0, 1, nullptr);
    ASSERT_NE(owner, 0u);
    OPTIONSREC options = testsupport::DisplayedDefaults();
    options.usFreeUnit = UNIT_FREE_MEGABYTES;
    options.ulMinFreeMB = 100;
    EXTRASREC extras;
    SetDefaultExtras(&extras); // a horizon of 15 minutes
    DISPLAYREC display{};
    WINDATA data{};
    data.pOptions = &options;
    data.pExtras = &extras;
    data.pDisplay = &display;
    pEventData = &data;
    StartWarnings(owner, &data);

    // 1 MB a second from 1,000 MB: the notice at a minute, 840 s left.
    double t = 0;
    FREETREND trend{}; // sampled as the measurement thread samples it
    const auto fall = [&](double until) {
        for (; t <= until; t += 2.5) {
            const uint64_t free = static_cast<uint64_t>((1000 - t) * MB);
            AddFreeSample(&trend, 5000 + t, free);
            display.dTrendSlope = trend.dSlope;
            CheckWarnings(&data, free, 4096 * MB, 5000 + t);
            hwin_pump(0);
            if (hnotify_status() == HN_STATUS_CONNECTING) {
                EXPECT_TRUE(PumpUntil([] { return hnotify_status() == HN_STATUS_READY; }));
            }
        }
    };
    fall(60);
    std::vector<testsupport::NotifyCall> calls;
    ASSERT_TRUE(PumpUntil([&] { return (calls = bus.Notifies()).size() == 1 && calls[0].id != 0; }));
    EXPECT_EQ(calls[0].timeout, 0) << "shown until withdrawn or closed";
    const auto closedByServer = [&](uint32_t id) {
        for (const auto& m : bus.Messages())
            if (m.member == "NotificationClosed" && !m.args.empty() && m.args[0].value == std::to_string(id))
                return true;
        return false;
    };
    const auto start = std::chrono::steady_clock::now();
    PumpUntil([] { return false; }, 3.0); // past the server's 2 s
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_FALSE(closedByServer(calls[0].id)) << "taken down after the server's timeout";
    EXPECT_EQ(std::system("xdotool search --onlyvisible --class Dunst >/dev/null 2>&1"), 0) << "no popup";

    // Closed by the user: nothing while the time left is more than half of what the notice
    // said (840 s), a notice of its own at half.
    ASSERT_TRUE(bus.Send({"--print-reply", "--dest=org.freedesktop.Notifications",
                          "/org/freedesktop/Notifications", "org.dunstproject.cmd0.NotificationCloseAll"}));
    EXPECT_TRUE(PumpUntil([] { return iDismissals == 1; }));
    fall(300); // 600 s left at 300 s
    hwin_pump(0);
    EXPECT_EQ(bus.Notifies().size(), 1u);
    fall(520); // 380 s left: the notice again at 420 s, updated in place after
    ASSERT_TRUE(PumpUntil([&] { return (calls = bus.Notifies()).size() >= 2 && calls[1].id != 0; }));
    EXPECT_EQ(calls[1].replaces, 0u);
    StopWarnings();
    pEventData = nullptr;
    hwin_destroy(owner);
}

} // namespace
