// The critical level in the real program, in megabytes and in per cent of the swap, at and
// just around it: the free-space alarm's return with its bells, the figures' red and the
// critical notice all begin at the same byte.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "default_options.h"
#include "extras.h"
#include "session_bus.h"
#include "talmo_child.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::ProgramHost;
using testsupport::SessionBus;
using testsupport::WaitFor;
using testsupport::XDisplay;
using testsupport::XPixels;

constexpr uint64_t kSwapKb = 400 * 1024; // 400 MB of swap

// Figures drawn in red: strokes and their antialiased edges lean to red, the white, the greys
// and the black of the frame and the figures not.
bool Red(const XPixels& px) {
    int red = 0;
    for (uint32_t p : px.rgb) {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        if (r - g > 100 && g - b < 30 && g - b > -30) red++;
    }
    return red > 5;
}

struct Level {
    const char* pszName;
    USHORT unit;
    ULONG value;      // megabytes, or per cent of the swap
    uint64_t aboveKb; // just above the level: nothing
    uint64_t atKb;    // at it: the alarm, the red, the notice
};

void PrintTo(const Level& l, std::ostream* os) {
    *os << l.value << (l.unit == LEVEL_UNIT_PERCENT ? " %" : " MB");
}

class CriticalLevelProgram : public testing::TestWithParam<Level> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "these tests need an X display";
        TALMO_NEED_NOTIFICATION_SERVER();
        bus = std::make_unique<SessionBus>();
        ASSERT_FALSE(bus->address().empty());
        ASSERT_TRUE(bus->StartServer());
        ASSERT_TRUE(bus->StartRecording());
    }
    // Starts the program with the level, `fNeverHide` as given, `freeKb` free, and notices on;
    // measuring every 100 ms.
    void Start(const Level& l, bool neverHide, uint64_t freeKb) {
        OPTIONSREC rec = testsupport::DefaultOptions();
        rec.fMinFreeAlarm = 1;
        rec.fTaskList = 1;
        rec.fNeverHide = neverHide ? 1 : 0;
        rec.usSwapUnit = UNIT_SWAP_MEGABYTES;
        rec.usFreeUnit = UNIT_FREE_MEGABYTES;
        rec.ulFreeDecimals = 1;
        rec.ulInterval.Set(100);
        rec.wpFrame.x = 100, rec.wpFrame.y = 300, rec.wpFrame.cx = 320, rec.wpFrame.cy = 120;
        EXTRASREC extras{};
        SetDefaultExtras(&extras);
        extras.ulWarnLevel = 0; // no amber to tell from the red
        extras.fSound = 0;
        extras.usCriticalUnit = l.unit;
        if (l.unit == LEVEL_UNIT_PERCENT) {
            extras.ulCriticalPercent = l.value;
            rec.ulMinFreeMB = 30; // the record's megabytes count for nothing then
        } else {
            rec.ulMinFreeMB = l.value;
        }
        host.SetSwapKb(kSwapKb, freeKb);
        host.WriteProfile(rec, extras);
        ChildProcess::Options o = host.Opts();
        o.env["DBUS_SESSION_BUS_ADDRESS"] = bus->address();
        p = std::make_unique<ChildProcess>(testsupport::kTalmo, o);
        w = testsupport::WaitForWindow(x, *p);
    }
    // Several cycles at the figure, long enough for the program to act on it.
    void Cycles() { std::this_thread::sleep_for(600ms); }

    XDisplay x;
    std::unique_ptr<SessionBus> bus;
    ProgramHost host;
    std::unique_ptr<ChildProcess> p;
    std::optional<Window> w;
};

// The window that the alarm hid stays away, quiet and without a notice, just above the level,
// and comes back at it with its three bells, in red, with the critical notice.
TEST_P(CriticalLevelProgram, TheAlarmTheRedAndTheNoticeBeginAtTheSameFigure) {
    const Level& l = GetParam();
    Start(l, false, l.atKb); // on the screen at first, to be found
    ASSERT_TRUE(w) << p->Stderr();
    ASSERT_TRUE(WaitFor([&] { return bus->Notifies().size() == 1; }, 10s)) << p->Stderr();
    host.SetSwapKb(kSwapKb, 300 * 1024);
    ASSERT_TRUE(WaitFor([&] { return !x.Viewable(*w); }, 5s)) << "hidden while the space is plentiful";
    x.WatchBells();

    host.SetSwapKb(kSwapKb, l.aboveKb);
    Cycles();
    EXPECT_FALSE(x.Viewable(*w)) << "just above the level";
    EXPECT_EQ(x.BellNames(), std::vector<std::string>{});
    EXPECT_EQ(bus->Notifies().size(), 1u) << "no new notice";

    host.SetSwapKb(kSwapKb, l.atKb);
    EXPECT_TRUE(WaitFor([&] { return x.Viewable(*w); }, 5s)) << "at the level";
    std::vector<std::string> bells;
    EXPECT_TRUE(WaitFor(
        [&] {
            for (auto& b : x.BellNames())
                bells.push_back(b);
            return bells.size() >= 3;
        },
        5s));
    EXPECT_TRUE(WaitFor([&] { return Red(x.Pixels(*w)); }, 5s)) << "the figures in red";
    EXPECT_TRUE(WaitFor([&] { return bus->Notifies().size() == 2; }, 10s)) << p->Stderr();
}

// Shown all along, the window's figures are not red just above the level and are at it, and
// the notice comes with the red.
TEST_P(CriticalLevelProgram, ShownAllAlongTheFiguresTurnRedWithTheNotice) {
    const Level& l = GetParam();
    Start(l, true, l.aboveKb);
    ASSERT_TRUE(w) << p->Stderr();
    Cycles();
    const XPixels above = testsupport::Painted(x, *w);
    EXPECT_FALSE(Red(above)) << "just above the level";
    EXPECT_EQ(bus->Notifies().size(), 0u);
    host.SetSwapKb(kSwapKb, l.atKb);
    EXPECT_TRUE(WaitFor([&] { return Red(x.Pixels(*w)); }, 5s)) << "at the level";
    EXPECT_TRUE(WaitFor([&] { return bus->Notifies().size() == 1; }, 10s)) << p->Stderr();
}

// 100 MB: 100.3 MB free is above it, 100 MB on the byte at it. 30 % of 400 MB is 120 MB:
// 120.3 MB free is above it, 120 MB at it (the record's 30 MB counts for nothing).
INSTANTIATE_TEST_SUITE_P(Units, CriticalLevelProgram,
                         testing::Values(Level{"Megabytes", LEVEL_UNIT_MEGABYTES, 100, 102707, 102400},
                                         Level{"PerCent", LEVEL_UNIT_PERCENT, 30, 123187, 122880}),
                         [](const testing::TestParamInfo<Level>& i) { return std::string(i.param.pszName); });

} // namespace
