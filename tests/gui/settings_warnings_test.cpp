// The warnings dialog, opened with Warnings... on the Misc page and driven by the keyboard as a
// user drives it: what it shows of the records, what OK writes into them and tells the client
// window, what Cancel keeps.
#include <ctime>
#include <future>
#include <string>

#include "extras.h"
#include "settings_fixture.h"

namespace {

using namespace settingstest;

constexpr uint64_t MB = 1048576;

class WarningsDialog : public SettingsGui {
  protected:
    void SetUp() override {
        SettingsGui::SetUp();
        display_.ulTotalBytes = 4096 * MB; // the warning level of 20 % is 819 MB
        data_.pDisplay = &display_;
    }
    // Opens the dialog with the Misc page's button, plays `keys` once it has the keyboard, and
    // notes the text beside the snooze box as it was then.
    // With `click`, then clicks that button of the dialog.
    void Run(const std::string& keys, uint16_t click = 0) {
        auto helper = std::async(std::launch::async, [&] {
            HQUEUE q = hwin_queue_create();
            const Window w = dlgtest::AwaitWindow("Warnings");
            if (w) dlgtest::Xdo("key --delay 60 " + keys);
            if (w && click) {
                dlgtest::Point at{};
                const std::function<void()> find = [&] {
                    at = dlgtest::PointIn(hdlg_item(hwin_parent(hwin_query_focus()), click));
                };
                hwin_send(client_, kRunOnUi, reinterpret_cast<HwParam>(&find), 0);
                dlgtest::Xdo(dlgtest::MoveTo(at) + " click 1", w);
            }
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
    std::string MiscLabel() {
        char text[32] = "";
        hdlg_query_item_text(PageWindow(kMisc), IDC_MISC_MINFREELABEL, text, sizeof text);
        return text;
    }
    // Plays `keys` where the keyboard is, waits for the message box that refuses a critical
    // level, copies its text, closes it with Enter and plays `after`; the box's text, or "" when
    // none came.
    std::future<std::string> Refused(const std::string& await, const std::string& keys,
                                     const std::string& after) {
        return std::async(std::launch::async, [=] {
            HQUEUE q = hwin_queue_create();
            std::string text;
            if (await.empty() || dlgtest::AwaitWindow(await)) {
                dlgtest::Xdo("key --delay 60 " + keys);
                if (dlgtest::AwaitWindow("Critical level")) {
                    dlgtest::Xdo("key ctrl+c");
                    testsupport::XDisplay x;
                    testsupport::WaitFor([&] { return !(text = x.Clipboard()).empty(); },
                                         std::chrono::seconds(5));
                    dlgtest::Xdo("key Return");
                    dlgtest::Xdo("sleep 0.3 key --delay 60 " + after);
                }
            }
            hwin_queue_destroy(q);
            return text;
        });
    }
    DISPLAYREC display_;
};

TEST_F(WarningsDialog, OkTakesWhatItShowsAndCancelKeepsTheRecords) {
    ASSERT_NE(Open(), 0u);
    Turn(kMisc);
    // Tab order: warning level, its units, critical level, its units, horizon, notices, sound,
    // snooze, then the buttons. The focus starts on the warning level.
    struct Case {
        const char* what;
        const char* keys;
        void (*before)(EXTRASREC& extras, OPTIONSREC& rec); // the records changed elsewhere first
        void (*expect)(const EXTRASREC& extras, const OPTIONSREC& rec);
        bool told; // UM_WARNINGSCHANGED to the client
    };
    const Case cases[] = {
        {"the warning level up by one", "Up Return", nullptr,
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.ulWarnLevel, 21u);
             EXPECT_EQ(e.usWarnUnit, LEVEL_UNIT_PERCENT);
         },
         true},
        {"Escape keeps it all", "Up Up Tab Tab Down Escape", nullptr,
         [](const EXTRASREC& e, const OPTIONSREC& r) {
             EXPECT_EQ(e.ulWarnLevel, 21u);
             EXPECT_EQ(r.ulMinFreeMB, 100u);
         },
         false},
        {"the critical level in megabytes is the alarm's threshold", "Tab Tab Down Down Return", nullptr,
         [](const EXTRASREC& e, const OPTIONSREC& r) {
             EXPECT_EQ(r.ulMinFreeMB, 98u);
             EXPECT_EQ(e.usCriticalUnit, LEVEL_UNIT_MEGABYTES);
         },
         true},
        {"the critical level in per cent, held to 99", "Tab Tab Tab Left Return",
         [](EXTRASREC& e, OPTIONSREC&) { e.ulWarnLevel = 99; },
         [](const EXTRASREC& e, const OPTIONSREC& r) {
             EXPECT_EQ(e.usCriticalUnit, LEVEL_UNIT_PERCENT);
             EXPECT_EQ(e.ulCriticalPercent, 98u) << "98 MB became 98 %";
             EXPECT_EQ(r.ulMinFreeMB, 98u);
         },
         true},
        {"the warning level in megabytes keeps its number", "Tab Right Return",
         [](EXTRASREC& e, OPTIONSREC& r) {
             e.usCriticalUnit = LEVEL_UNIT_MEGABYTES;
             r.ulMinFreeMB = 2;
         },
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.usWarnUnit, LEVEL_UNIT_MEGABYTES);
             EXPECT_EQ(e.ulWarnLevel, 99u);
         },
         true},
        {"notices and sound off, snoozed for an hour", "Tab Tab Tab Tab Tab space Tab space Tab space Return",
         nullptr,
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.fNotify, 0u);
             EXPECT_EQ(e.fSound, 0u);
             const int64_t until =
                 static_cast<int64_t>(static_cast<uint64_t>(e.ulSnoozeUntilHi) << 32 | e.ulSnoozeUntilLo);
             EXPECT_NEAR(static_cast<double>(until - time(nullptr)), 3600.0, 30.0);
         },
         true},
        {"the snooze ended", "Tab Tab Tab Tab Tab Tab Tab space Return", nullptr,
         [](const EXTRASREC& e, const OPTIONSREC&) {
             EXPECT_EQ(e.ulSnoozeUntilLo, 0u);
             EXPECT_EQ(e.ulSnoozeUntilHi, 0u);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Told();
        if (c.before) c.before(extras_, rec_);
        Run(c.keys);
        c.expect(extras_, rec_);
        const std::vector<HwMsg> told = Told();
        EXPECT_EQ(std::count(told.begin(), told.end(), UM_WARNINGSCHANGED), c.told ? 1 : 0);
        const bool percent = extras_.usCriticalUnit == LEVEL_UNIT_PERCENT;
        EXPECT_EQ(MiscThreshold(),
                  static_cast<int32_t>(percent ? extras_.ulCriticalPercent : rec_.ulMinFreeMB))
            << "the Misc page shows the critical level as the dialog does";
        EXPECT_EQ(MiscLabel(), percent ? "% Free" : "MB Free");
    }
}

// What is typed into a spin field counts however the dialog is accepted, as if the focus had
// left the field first; Escape and Cancel keep the records as they were.
TEST_F(WarningsDialog, TypedFiguresCountWithEnterAltOAndAClickOnOk) {
    ASSERT_NE(Open(), 0u);
    Turn(kMisc);
    struct Field {
        const char* what;
        const char* to; // from the warning level, where the focus starts, to the field
        ULONG (*shown)(const EXTRASREC& extras, const OPTIONSREC& rec);
    };
    const Field fields[] = {
        {"warning level", "", [](const EXTRASREC& e, const OPTIONSREC&) { return e.ulWarnLevel; }},
        {"critical level", "Tab Tab", [](const EXTRASREC&, const OPTIONSREC& r) { return r.ulMinFreeMB; }},
        {"horizon", "Tab Tab Tab Tab",
         [](const EXTRASREC& e, const OPTIONSREC&) { return e.ulHorizonMinutes; }},
    };
    struct Ending {
        const char* what;
        const char* keys; // after the figure
        uint16_t click;   // then a click on this button
        bool taken;
    };
    const Ending endings[] = {
        {"Enter", "Return", 0, true},
        {"Alt+O", "alt+o", 0, true},
        {"a click on Ok", "", DID_OK, true},
        {"Escape", "Escape", 0, false},
        {"a click on Cancel", "", DID_CANCEL, false},
    };
    int figure = 40;
    for (const Field& f : fields) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(f.what) + ", " + e.what);
            const ULONG before = f.shown(extras_, rec_);
            ++figure;
            std::string keys = f.to;
            for (char digit : std::to_string(figure))
                keys += std::string(keys.empty() ? "" : " ") + digit;
            if (*e.keys) keys += std::string(" ") + e.keys;
            Run(keys, e.click);
            EXPECT_EQ(f.shown(extras_, rec_), e.taken ? static_cast<ULONG>(figure) : before);
        }
    }
}

// With 400 MB of swap the warning level of 20 % is 80 MB: the critical level of 100 MB lies
// above it. OK says so and the dialog stays, with the keyboard on the critical level, which
// then goes down to 80 MB and is taken.
TEST_F(WarningsDialog, OkRefusesACriticalLevelAboveTheWarningLevel) {
    display_.ulTotalBytes = 400 * MB;
    rec_.fMinFreeAlarm = 1;
    ASSERT_NE(Open(), 0u);
    Turn(kMisc);
    Told();
    std::string downs;
    for (int i = 0; i < 20; i++)
        downs += " Down";
    auto text = Refused("Warnings", "Return", downs + " Return");
    hwin_send(PageWindow(kMisc), HM_COMMAND, IDC_MISC_WARNINGS, HW_CMDSRC_PUSHBUTTON);
    EXPECT_EQ(text.get(), "The critical level, 100 MB free, lies above the warning level, 20 % of the swap "
                          "(80 MB). Choose a critical level at or below the warning level, or raise the "
                          "warning level first.");
    EXPECT_EQ(rec_.ulMinFreeMB, 80u) << "the keys went on in the critical level's field";
    EXPECT_EQ(extras_.ulWarnLevel, 20u);
    const std::vector<HwMsg> told = Told();
    EXPECT_EQ(std::count(told.begin(), told.end(), UM_WARNINGSCHANGED), 1);
    EXPECT_EQ(MiscThreshold(), 80);

    // The Misc page's spin button refuses a step above the warning level the same way and
    // shows the level as it was; the keyboard stays on it.
    HWIN spin = hdlg_item(PageWindow(kMisc), IDC_MISC_MINFREE);
    hwin_set_focus(spin);
    PumpUntil([&] { return FocusId() == IDC_MISC_MINFREE; });
    auto spun = Refused("", "Up", "");
    PumpUntil([&] { return spun.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_NE(spun.get(), "");
    EXPECT_EQ(rec_.ulMinFreeMB, 80u);
    EXPECT_EQ(MiscThreshold(), 80);
    EXPECT_EQ(FocusId(), IDC_MISC_MINFREE);
}

} // namespace
