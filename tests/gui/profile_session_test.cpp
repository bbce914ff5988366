// Settings that last: TALMO.INI found, loaded, saved, and the next start taking them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "extras.h"
#include "host/hsys.h"
#include "htesting.h"
#include "monitor_session.h"
#include "options.h"
#include "profile_text.h"
#include "x_display.h"

namespace {

using namespace std::chrono_literals;
using testsupport::FixtureHost;
using testsupport::MonitorSession;

const SWITCHES kLoad{0, 1, 0};   // profile on, help off
const SWITCHES kNoLoad{0, 0, 0}; // the p switch

using testsupport::ProfileText;

OPTIONSREC Defaults() {
    return testsupport::DefaultOptions();
}

// Each test runs in a folder of its own: TALMO.INI and TALMO.LOG go to the current directory.
class Profile : public testing::Test {
  protected:
    // Without the change of folder, the tests would write TALMO.INI into whatever directory the
    // run started in, so a failure here stops the test before its body.
    void SetUp() override { ASSERT_TRUE(inCwd.ok()); }
    std::string Here(const std::string& name) { return cwd.path() + "/" + name; }
    void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // A missing or empty file gives an empty string, so a search in the result just finds nothing.
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Where the frame is on the screen, as the X server has it, in the host's coordinates
    // (lower-left corner, from the bottom of the screen).
    HwPos ShownPos(MonitorSession& s) {
        HwPos pos{};
        const Window w = hwin_x11_window(s.frame());
        std::optional<testsupport::XGeometry> g;
        // The lambda asks the server again on each check and leaves the last answer in g. A
        // timeout is recorded as a failure but does not stop the test: the position returned is
        // then all zeros, or that of a window not yet mapped.
        EXPECT_TRUE(s.Pump([&] { return (g = x.Geometry(w)) && g->mapped; }, 5s)) << "not shown";
        if (g) pos.x = g->x, pos.y = x.HostY(*g), pos.cx = g->width, pos.cy = g->height;
        return pos;
    }
    void Save(MonitorSession& s) {
        hwin_send(s.client(), UM_SAVEOPTIONS, 0, 0);
        // The condition never holds, so this runs the loop for the full 100 ms unless the loop
        // ends first.
        s.Pump([] { return false; }, 100ms); // the task-list message it posts
    }

    // The order of the members matters. inCwd is built from cwd.path(), so cwd comes before it,
    // and on destruction inCwd goes first, while the folder object still exists. Sessions are
    // locals of the test bodies and so end before any of these.
    FixtureHost host;
    testsupport::TempDir cwd;
    testsupport::ScopedCwd inCwd{cwd.path()};
    testsupport::XDisplay x;
};

TEST_F(Profile, FreshStartGivesExactlyTheDefaults) {
    MonitorSession s(kLoad);
    ASSERT_TRUE(s.started());
    OPTIONSREC expected = Defaults();
    // The separators come from the country settings and not from the fixed defaults. They are
    // copied over so that the byte comparison of the whole record can still demand equality
    // everywhere else.
    expected.chThousands = s.data()->pOptions->chThousands;
    expected.chDecimal = s.data()->pOptions->chDecimal;
    EXPECT_NE(expected.chThousands, '\0');
    EXPECT_EQ(std::memcmp(s.data()->pOptions, &expected, sizeof expected), 0);
}

TEST_F(Profile, SavedRecordComesBackWithSizePositionAndFont) {
    WriteFile(Here("TALMO.INI"), ""); // found in the current directory: no question asked
    HwPos saved{};
    OPTIONSREC before;
    EXTRASREC extrasBefore;
    {
        MonitorSession s(kLoad);
        ASSERT_TRUE(s.started());
        OPTIONSREC* o = s.data()->pOptions;
        o->fShowSwapMax = 1;
        o->ulSwapDecimals = 2;
        o->usSwapUnit = UNIT_SWAP_MEGABYTES;
        o->fShowFreeMin = 1;
        o->usFreeUnit = UNIT_FREE_KILOBYTES;
        o->fTaskList = 0;
        o->fGrowAlarm.Set(1);
        o->fMinFreeAlarm = 1;
        o->ulInterval.Set(1234);
        o->ulMinFreeMB = 42;
        o->flDrives.Set(0x0C);
        EXTRASREC* e = s.data()->pExtras;
        e->ulWarnLevel = 333, e->usWarnUnit = LEVEL_UNIT_MEGABYTES, e->fSound = 0,
        e->ulStacking = STACKING_BELOW;
        extrasBefore = *e;
        const char font[] = "12.DejaVu Sans Bold";
        hwin_set_attr(s.client(), HW_ATTR_FONT, font, sizeof font);
        hwin_set_pos(s.frame(), 33, 222, 300, 150, HW_POS_MOVE | HW_POS_SIZE);
        Save(s);
        hwin_query_pos(s.frame(), &saved);
        before = *o;
    }
    MonitorSession s(kLoad);
    ASSERT_TRUE(s.started());
    const OPTIONSREC* o = s.data()->pOptions;
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(o) + 40, reinterpret_cast<const char*>(&before) + 40,
                          OPTIONSREC_SIZE - 40),
              0)
        << "every setting after the position record";
    EXPECT_EQ(std::memcmp(s.data()->pExtras, &extrasBefore, sizeof extrasBefore), 0)
        << "the settings beside it";
    EXPECT_STREQ(o->szFont, "12.DejaVu Sans Bold");
    char font[40] = "";
    hwin_query_attr(s.client(), HW_ATTR_FONT, HW_QA_NOINHERIT, font, sizeof font);
    EXPECT_STREQ(font, "12.DejaVu Sans Bold");
    const HwPos now = ShownPos(s);
    EXPECT_EQ(now.x, 33);
    EXPECT_EQ(now.y, 222);
    EXPECT_EQ(now.cx, 300);
    EXPECT_EQ(now.cy, 150);
}

TEST_F(Profile, SeparatorsOfAnotherCountryAreReplaced) {
    OPTIONSREC rec = Defaults();
    // Two characters picked to differ from the host's separators, so that keeping them would show.
    rec.chThousands = '#';
    rec.chDecimal = '!';
    WriteFile(Here("TALMO.INI"), ProfileText(rec));
    MonitorSession s(kLoad);
    ASSERT_TRUE(s.started());
    char th = 0, dec = 0;
    hsys_country_separators(&th, &dec);
    EXPECT_EQ(s.data()->pOptions->chThousands, th);
    EXPECT_EQ(s.data()->pOptions->chDecimal, dec);
}

TEST_F(Profile, CurrentDirectoryBeforeDpath) {
    OPTIONSREC here = Defaults(), there = Defaults();
    here.ulInterval.Set(1111);
    there.ulInterval.Set(2222);
    // The current directory has no TALMO.INI yet, so the first session can only take 2222 from
    // this file. Once both files exist, 1111 shows which one won.
    WriteFile(host.root() + "/drive_c/VEM/TALMO.INI", ProfileText(there));
    {
        MonitorSession s(kLoad);
        EXPECT_EQ(s.data()->pOptions->ulInterval.Get(), 2222u) << "found along DPATH";
    }
    WriteFile(Here("TALMO.INI"), ProfileText(here));
    MonitorSession s(kLoad);
    EXPECT_EQ(s.data()->pOptions->ulInterval.Get(), 1111u) << "the current directory comes first";
}

TEST_F(Profile, PSwitchStartsFromDefaultsAndTheNextSaveOverwrites) {
    OPTIONSREC rec = Defaults();
    rec.ulInterval.Set(1111);
    WriteFile(Here("TALMO.INI"), ProfileText(rec));
    {
        MonitorSession s(kNoLoad);
        // The file says 1111, so the default 2500 shows that it was not read.
        EXPECT_EQ(s.data()->pOptions->ulInterval.Get(), 2500u);
        Save(s);
    }
    MonitorSession s(kLoad);
    // Profile loading is on again, so 2500 can only mean that the save replaced the 1111 in the
    // file.
    EXPECT_EQ(s.data()->pOptions->ulInterval.Get(), 2500u);
}

TEST_F(Profile, ControlsHiddenAtSaveAreHiddenAtTheNextStart) {
    WriteFile(Here("TALMO.INI"), "");
    HwPos saved{};
    {
        MonitorSession s(kLoad);
        // The double click on the client hides the frame controls, which changes the frame's
        // height before the save.
        hwin_send(s.client(), HM_BUTTON1DBLCLK, 0, 0);
        Save(s);
        hwin_query_pos(s.frame(), &saved);
        EXPECT_EQ(s.data()->pOptions->wpFrame.cy, saved.cy);
    }
    MonitorSession s(kLoad);
    EXPECT_EQ(s.data()->pOptions->fFrameControls, 0u);
    EXPECT_EQ(hwin_child_by_id(s.frame(), HW_ID_TITLEBAR), 0u);
    EXPECT_EQ(hwin_child_by_id(s.frame(), HW_ID_SYSMENU), 0u);
    const HwPos now = ShownPos(s);
    EXPECT_EQ(now.cy, saved.cy) << "the height without the title bar";
    EXPECT_EQ(now.y, saved.y);
}

// A record of another size, or one whose own length is wrong, is not taken; the file is
// still where a later save goes.
TEST_F(Profile, ForeignRecordsGiveTheDefaults) {
    OPTIONSREC rec = Defaults();
    rec.ulInterval.Set(1111);
    OPTIONSREC wrongCb = rec;
    // One less than the record's real length of 140, while the text still carries all the bytes.
    wrongCb.cb = 139;
    struct {
        std::string text;
    } cases[] = {{ProfileText(rec, 100)},
                 {ProfileText(wrongCb)},
                 {"[TALMO]\nOTHER = 00\n"},
                 {"[ELSE]\nOPTIONS = 00\n"}};
    for (auto& c : cases) {
        WriteFile(Here("TALMO.INI"), c.text);
        // Keeps what the session writes to stderr out of the test output. The inner scope ends the
        // session before the capture is closed, so its tear-down is covered too.
        testing::internal::CaptureStderr();
        {
            MonitorSession s(kLoad);
            EXPECT_EQ(s.data()->pOptions->ulInterval.Get(), 2500u) << c.text;
            EXPECT_EQ(s.data()->pOptions->fShowSwap, 1u);
            Save(s);
        }
        testing::internal::GetCapturedStderr();
        // The length 140 is 8c 00, low byte first. ProfileText puts a space between bytes and the
        // program's save does not, so this text cannot come from the file written above.
        EXPECT_NE(ReadFile(Here("TALMO.INI")).find("OPTIONS = 8c00"), std::string::npos)
            << "saved into that file";
    }
}

// A hand-made record with values the pages cannot show is mended to what they show, so that
// the display and the alarm do what the notebook says.
TEST_F(Profile, ValuesOutsideWhatThePagesOfferFallBack) {
    struct Case {
        USHORT swap_unit, free_unit;
        ULONG swap_decimals, free_decimals, min_free_mb;
        USHORT want_swap_unit, want_free_unit;
        ULONG want_swap_decimals, want_free_decimals, want_min_free_mb;
    };
    // The first row has unknown units, which become bytes, 7 decimals cut to 3, and 500 MB cut to
    // 100. The second raises 1 MB to 2. The third is within range and must come back unchanged.
    const Case cases[] = {
        {999, 206, 7, 3, 500, UNIT_SWAP_BYTES, UNIT_FREE_BYTES, 3, 3, 100},
        {UNIT_SWAP_MEGABYTES, UNIT_FREE_KILOBYTES, 2, 0, 1, UNIT_SWAP_MEGABYTES, UNIT_FREE_KILOBYTES, 2, 0,
         2},
        {UNIT_SWAP_BYTES, UNIT_FREE_MEGABYTES, 0, 1, 100, UNIT_SWAP_BYTES, UNIT_FREE_MEGABYTES, 0, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min_free_mb);
        OPTIONSREC rec = Defaults();
        rec.usSwapUnit = c.swap_unit;
        rec.usFreeUnit = c.free_unit;
        rec.ulSwapDecimals = c.swap_decimals;
        rec.ulFreeDecimals = c.free_decimals;
        rec.ulMinFreeMB = c.min_free_mb;
        WriteFile(Here("TALMO.INI"), ProfileText(rec));
        MonitorSession s(kLoad);
        const OPTIONSREC& got = *s.data()->pOptions;
        EXPECT_EQ(got.usSwapUnit, c.want_swap_unit);
        EXPECT_EQ(got.usFreeUnit, c.want_free_unit);
        EXPECT_EQ(got.ulSwapDecimals, c.want_swap_decimals);
        EXPECT_EQ(got.ulFreeDecimals, c.want_free_decimals);
        EXPECT_EQ(got.ulMinFreeMB, c.want_min_free_mb) << "the threshold the Misc page can show, 2 to 100";
    }
}

// The accelerator: Ctrl with s or S saves, the letter alone does nothing.
TEST_F(Profile, CtrlSInEitherCaseSavesAndPlainSDoesNot) {
    ASSERT_TRUE(x.ok());
    WriteFile(Here("TALMO.INI"), "");
    MonitorSession s(kLoad);
    ASSERT_TRUE(s.started());
    Window xid = hwin_x11_window(s.frame());
    hwin_set_focus(s.frame());
    // xdotool sends its keys to whichever window has the X focus, so the test waits until the
    // server itself reports the frame there.
    ASSERT_TRUE(s.Pump(
        [&] {
            Window focus;
            int revert;
            XGetInputFocus(x.dpy(), &focus, &revert);
            return focus == xid;
        },
        5s));
    auto saved = [&] { return ReadFile(Here("TALMO.INI")).find("OPTIONS") != std::string::npos; };
    for (const char* keys : {"s", "S", "ctrl+s", "ctrl+S"}) {
        SCOPED_TRACE(keys);
        // Emptied each round, so that a save from an earlier key cannot count for this one.
        WriteFile(Here("TALMO.INI"), "");
        // This call blocks the thread that runs the message loop, so the key is handled only in
        // the Pump that follows.
        ASSERT_EQ(std::system((std::string("xdotool key ") + keys).c_str()), 0) << "xdotool is needed";
        if (std::string(keys).find("ctrl") == std::string::npos) {
            // That nothing happens cannot be waited for, so the loop gets a fixed 300 ms in which
            // a wrong save would show.
            s.Pump([] { return false; }, 300ms);
            EXPECT_FALSE(saved());
        } else {
            EXPECT_TRUE(s.Pump(saved, 5s));
        }
    }
}

} // namespace
