// The warnings dialog, opened with Warnings... on the Misc page and driven by the keyboard as a
// user drives it: what it shows of the records, what OK writes into them and tells the client
// window, what Cancel keeps.
#include <ctime>

#include "extras.h"
#include "settings_fixture.h"

namespace {

using namespace settingstest;

class WarningsDialog : public SettingsGui {
  protected:
    // Opens the dialog with the Misc page's button, plays `keys` once it has the keyboard, and
    // notes the text beside the snooze box as it was then.
    void Run(const std::string& keys) {
        auto helper = std::async(std::launch::async, [&] {
            HQUEUE q = hwin_queue_create();
            if (dlgtest::AwaitWindow("Warnings")) dlgtest::Xdo("key --delay 60 " + keys);
            hwin_queue_destroy(q);
        });
        hwin_send(PageWindow(kMisc), HM_COMMAND, IDC_MISC_WARNINGS,
                  HW_CMDSRC_PUSHBUTTON); // returns once it closed
        helper.get();
    }
    int32_t MiscThreshold() {
        int32_t v = -1;
        hdlg_send_item(PageWindow(kMisc), IDC_MISC_MINFREE, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&v),
                       0);
        return v;
    }
};

TEST_F(WarningsDialog, OkTakesWhatItShowsAndCancelKeepsTheRecords) {
    ASSERT_NE(Open(), 0u);
    Turn(kMisc);
    // Tab order: warning level, its units, critical level, its units, horizon, notices, sound,
    // snooze, then the buttons. The focus starts on the warning level.
    struct Case {
        const char* what;
        const char* keys;
        void (*expect)(const EXTRASREC& extras, const OPTIONSREC& rec);
        bool told; // UM_WARNINGSCHANGED to the client
    };
    const Case cases[] = {
        {"the warning level up by one", "Up Return",
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.ulWarnLevel, 21u);
             EXPECT_EQ(e.usWarnUnit, LEVEL_UNIT_PERCENT);
         },
         true},
        {"Escape keeps it all", "Up Up Tab Tab Down Escape",
         [](const EXTRASREC& e, const OPTIONSREC& r) {
             EXPECT_EQ(e.ulWarnLevel, 21u);
             EXPECT_EQ(r.ulMinFreeMB, 100u);
         },
         false},
        {"the warning level in megabytes keeps its number", "Tab Right Return",
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.usWarnUnit, LEVEL_UNIT_MEGABYTES);
             EXPECT_EQ(e.ulWarnLevel, 21u);
         },
         true},
        {"the critical level in megabytes is the alarm's threshold", "Tab Tab Down Down Return",
         [](const EXTRASREC& e, const OPTIONSREC& r) {
             EXPECT_EQ(r.ulMinFreeMB, 98u);
             EXPECT_EQ(e.usCriticalUnit, LEVEL_UNIT_MEGABYTES);
         },
         true},
        {"the critical level in per cent, held to 99", "Tab Tab Tab Left Return",
         [](const EXTRASREC& e, const OPTIONSREC& r) {
             EXPECT_EQ(e.usCriticalUnit, LEVEL_UNIT_PERCENT);
             EXPECT_EQ(e.ulCriticalPercent, 98u) << "98 MB became 98 %";
             EXPECT_EQ(r.ulMinFreeMB, 98u);
         },
         true},
        {"notices and sound off, snoozed for an hour", "Tab Tab Tab Tab Tab space Tab space Tab space Return",
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.fNotify, 0u);
             EXPECT_EQ(e.fSound, 0u);
             const int64_t until =
                 static_cast<int64_t>(static_cast<uint64_t>(e.ulSnoozeUntilHi) << 32 | e.ulSnoozeUntilLo);
             EXPECT_NEAR(static_cast<double>(until - time(nullptr)), 3600.0, 30.0);
         },
         true},
        {"the snooze ended", "Tab Tab Tab Tab Tab Tab Tab space Return",
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.ulSnoozeUntilLo, 0u);
             EXPECT_EQ(e.ulSnoozeUntilHi, 0u);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Told();
        Run(c.keys);
        c.expect(extras_, rec_);
        const std::vector<HwMsg> told = Told();
        EXPECT_EQ(std::count(told.begin(), told.end(), UM_WARNINGSCHANGED), c.told ? 1 : 0);
        EXPECT_EQ(MiscThreshold(), static_cast<int32_t>(rec_.ulMinFreeMB))
            << "the Misc page shows the threshold";
    }
}

} // namespace
