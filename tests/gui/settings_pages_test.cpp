// The rules of the settings pages: what they show of the record, what a click writes into it and
// what it tells the client window; the interval text; the drive selection.
#include "dlg_internal.h"
#include "settings_fixture.h"

namespace {

using namespace settingstest;

// The twin pages: one design, two sets of ids and fields.
struct UnitPage {
    const char* name;
    size_t page;
    uint16_t line, extra, bytes, kilo, mega, spin, label;
    BOOL32 OPTIONSREC::*fLine;
    BOOL32 OPTIONSREC::*fExtra;
    USHORT OPTIONSREC::*usUnit;
    ULONG OPTIONSREC::*ulDecimals;
};
const UnitPage kUnitPages[] = {
    {"Swapper", kSwapper, IDC_SWAP_SHOW, IDC_SWAP_SHOWMAX, IDC_SWAP_BYTES, IDC_SWAP_KILOBYTES,
     IDC_SWAP_MEGABYTES, IDC_SWAP_DECIMALS, IDC_SWAP_DECLABEL, &OPTIONSREC::fShowSwap,
     &OPTIONSREC::fShowSwapMax, &OPTIONSREC::usSwapUnit, &OPTIONSREC::ulSwapDecimals},
    {"Free", kFree, IDC_FREE_SHOW, IDC_FREE_SHOWMIN, IDC_FREE_BYTES, IDC_FREE_KILOBYTES, IDC_FREE_MEGABYTES,
     IDC_FREE_DECIMALS, IDC_FREE_DECLABEL, &OPTIONSREC::fShowFree, &OPTIONSREC::fShowFreeMin,
     &OPTIONSREC::usFreeUnit, &OPTIONSREC::ulFreeDecimals},
};

class SettingsPages : public SettingsGui {
  protected:
    int32_t SpinValue(size_t page, uint16_t id) {
        int32_t v = -1;
        hdlg_send_item(PageWindow(page), id, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&v), 0);
        return v;
    }
    void Notify(size_t page, uint16_t id, uint16_t code) {
        HWIN p = PageWindow(page);
        hwin_send(p, HM_CONTROL, Notice(id, code), hdlg_item(p, id));
    }
};

TEST_F(SettingsPages, TheUnitPagesShowTheRecordTheyOpenOn) {
    struct Case {
        const char* what;
        int unit; // 0 bytes, 1 kilobytes, 2 megabytes, -1 none of them
        BOOL32 line, extra;
        ULONG decimals;
        bool line_checked, extra_checked, decimals_shown;
    };
    const Case cases[] = {
        {"kilobytes", 1, 1, 0, 2, true, false, false},
        {"megabytes", 2, 0, 1, 3, false, true, true},
        {"a flag neither 0 nor 1 shows unchecked", 0, 2, 7, 1, false, false, false},
        {"no known unit", -1, 1, 1, 0, true, true, true},
    };
    for (const UnitPage& up : kUnitPages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(up.name) + ": " + c.what);
            const uint16_t units[] = {up.bytes, up.kilo, up.mega};
            rec_.*up.usUnit = c.unit < 0 ? 0 : units[c.unit];
            rec_.*up.fLine = c.line;
            rec_.*up.fExtra = c.extra;
            rec_.*up.ulDecimals = c.decimals;
            ASSERT_NE(Open(), 0u);
            Turn(up.page);
            EXPECT_EQ(Checked(up.page, up.line), c.line_checked);
            EXPECT_EQ(Checked(up.page, up.extra), c.extra_checked);
            for (int u = 0; u < 3; u++)
                EXPECT_EQ(Checked(up.page, units[u]), u == c.unit) << units[u];
            EXPECT_EQ(Visible(up.page, up.spin), c.decimals_shown);
            EXPECT_EQ(Visible(up.page, up.label), c.decimals_shown);
            EXPECT_EQ(SpinValue(up.page, up.spin), static_cast<int32_t>(c.decimals));
            hwin_destroy(nb_);
            nb_ = 0;
        }
    }
}

// Every click writes its field at once and posts one UM_REFRESH; the decimals show exactly while
// the unit is megabytes and keep their value while hidden; the twin's fields stay untouched.
TEST_F(SettingsPages, EveryClickWritesTheRecordAndPostsOneRefresh) {
    for (const UnitPage& up : kUnitPages) {
        SCOPED_TRACE(up.name);
        SetDefaultOptions(&rec_);
        rec_.*up.ulDecimals = 2;
        rec_.*up.fLine = 2; // neither 0 nor 1: the first click still writes 1 or 0
        ASSERT_NE(Open(), 0u);
        Turn(up.page);
        const OPTIONSREC before = rec_;
        struct Step {
            uint16_t press;
            USHORT unit;
            BOOL32 line, extra;
            bool decimals_shown;
        };
        const Step steps[] = {
            {up.mega, up.mega, 2, 0, true}, // shown, with the value chosen before
            {up.bytes, up.bytes, 2, 0, false}, {up.kilo, up.kilo, 2, 0, false},
            {up.kilo, up.kilo, 2, 0, false}, // a click on the checked button is a click too
            {up.line, up.kilo, 1, 0, false},   {up.line, up.kilo, 0, 0, false},
            {up.extra, up.kilo, 0, 1, false},  {up.mega, up.mega, 0, 1, true},
        };
        Told();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.press);
            Press(up.page, s.press);
            EXPECT_EQ(Told(), std::vector<HwMsg>{UM_REFRESH});
            EXPECT_EQ(rec_.*up.usUnit, s.unit);
            EXPECT_EQ(rec_.*up.fLine, s.line);
            EXPECT_EQ(rec_.*up.fExtra, s.extra);
            EXPECT_EQ(Visible(up.page, up.spin), s.decimals_shown);
            EXPECT_EQ(Visible(up.page, up.label), s.decimals_shown);
            EXPECT_EQ(SpinValue(up.page, up.spin), 2);
        }
        // The other page's fields are as they were.
        const UnitPage& twin = &up == &kUnitPages[0] ? kUnitPages[1] : kUnitPages[0];
        EXPECT_EQ(rec_.*twin.usUnit, before.*twin.usUnit);
        EXPECT_EQ(rec_.*twin.fLine, before.*twin.fLine);
        EXPECT_EQ(rec_.*twin.fExtra, before.*twin.fExtra);
        EXPECT_EQ(rec_.*twin.ulDecimals, before.*twin.ulDecimals);

        // The decimals: steps change only the spin button; its end-of-spin notice stores them.
        hdlg_send_item(PageWindow(up.page), up.spin, HM_SPIN_SETVALUE, 3, 0);
        EXPECT_EQ(rec_.*up.ulDecimals, 2u);
        Notify(up.page, up.spin, HW_SPN_ENDSPIN);
        EXPECT_EQ(rec_.*up.ulDecimals, 3u);
        EXPECT_EQ(Told(), std::vector<HwMsg>{UM_REFRESH});
        hdlg_send_item(PageWindow(up.page), up.spin, HM_SPIN_SETVALUE, 9, 0);
        EXPECT_EQ(SpinValue(up.page, up.spin), 3) << "held to 0 to 3";

        // A command reaching the page changes nothing and ends nothing.
        const OPTIONSREC now = rec_;
        for (HwParam cmd : {HwParam{DID_OK}, HwParam{DID_CANCEL}})
            hwin_send(PageWindow(up.page), HM_COMMAND, cmd, HW_CMDSRC_PUSHBUTTON);
        EXPECT_EQ(std::memcmp(&now, &rec_, sizeof rec_), 0);
        EXPECT_TRUE(Told().empty());
        EXPECT_TRUE(hwin_is_window(nb_));
        EXPECT_TRUE(hwin_is_visible(PageWindow(up.page)));
        hwin_destroy(nb_);
        nb_ = 0;
    }
}

// The free-space alarm and the task-list entry go together; the frame controls are the client's.
TEST_F(SettingsPages, MiscPageClicksFollowTheRules) {
    rec_.flDrives.Set(5);
    ASSERT_NE(Open(), 0u);
    Turn(kMisc);
    EXPECT_FALSE(Visible(kMisc, IDC_MISC_MINFREE)) << "the alarm is off";
    EXPECT_FALSE(Visible(kMisc, IDC_MISC_MINFREELABEL));
    EXPECT_TRUE(Checked(kMisc, IDC_MISC_DRIVES));
    EXPECT_FALSE(Checked(kMisc, IDC_MISC_HIDECONTROLS));
    Told();

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<HwMsg> told; // in order
        std::function<bool()> holds;
    };
    const Step steps[] = {
        {"the alarm on shows its threshold and the task list, even when shown already",
         [&] { Press(kMisc, IDC_MISC_MINALARM); },
         {UM_TASKLISTSHOW, UM_REFRESH},
         [&] {
             return rec_.fMinFreeAlarm == 1 && rec_.fTaskList == 1 && Checked(kMisc, IDC_MISC_TASKLIST) &&
                    Visible(kMisc, IDC_MISC_MINFREE) && Visible(kMisc, IDC_MISC_MINFREELABEL);
         }},
        {"the task list off takes the alarm with it",
         [&] { Press(kMisc, IDC_MISC_TASKLIST); },
         {UM_TASKLISTHIDE, UM_REFRESH},
         [&] {
             return rec_.fMinFreeAlarm == 0 && rec_.fTaskList == 0 && !Checked(kMisc, IDC_MISC_MINALARM) &&
                    !Visible(kMisc, IDC_MISC_MINFREE) && !Visible(kMisc, IDC_MISC_MINFREELABEL);
         }},
        {"the task list on",
         [&] { Press(kMisc, IDC_MISC_TASKLIST); },
         {UM_TASKLISTSHOW, UM_REFRESH},
         [&] { return rec_.fTaskList == 1 && rec_.fMinFreeAlarm == 0; }},
        {"the task list on while it is on already posts only the refresh",
         [&] {
             hdlg_send_item(PageWindow(kMisc), IDC_MISC_TASKLIST, HM_BTN_SETCHECK, 0, 0);
             Press(kMisc, IDC_MISC_TASKLIST);
         },
         {UM_REFRESH},
         [&] { return rec_.fTaskList == 1; }},
        {"the task list off while it is off already posts no hide",
         [&] {
             rec_.fTaskList = 0;
             Press(kMisc, IDC_MISC_TASKLIST);
         },
         {UM_REFRESH},
         [&] { return rec_.fTaskList == 0; }},
        {"the alarm off",
         [&] {
             Press(kMisc, IDC_MISC_MINALARM);
             Told();
             Press(kMisc, IDC_MISC_MINALARM);
         },
         {UM_REFRESH},
         [&] { return rec_.fMinFreeAlarm == 0 && !Visible(kMisc, IDC_MISC_MINFREE); }},
        {"hide frame controls: sent, and the client keeps the field",
         [&] { Press(kMisc, IDC_MISC_HIDECONTROLS); },
         {UM_FRAMEHIDE, UM_REFRESH},
         [&] { return rec_.fFrameControls == 0; }},
        {"show them again",
         [&] { Press(kMisc, IDC_MISC_HIDECONTROLS); },
         {UM_FRAMESHOW, UM_REFRESH},
         [&] { return rec_.fFrameControls == 1; }},
        {"growth alarm",
         [&] { Press(kMisc, IDC_MISC_GROWALARM); },
         {UM_REFRESH},
         [&] { return rec_.fGrowAlarm.Get() == 1; }},
        {"never hide off",
         [&] { Press(kMisc, IDC_MISC_NEVERHIDE); },
         {UM_REFRESH},
         [&] { return rec_.fNeverHide == 0; }},
        {"drives off clears the mask at once",
         [&] { Press(kMisc, IDC_MISC_DRIVES); },
         {UM_REFRESH},
         [&] { return rec_.flDrives.Get() == 0; }},
        {"a click from a label is no click of the page",
         [&] { Notify(kMisc, IDC_MISC_INTERVALLABEL, HW_BN_CLICKED); },
         {},
         [] { return true; }},
        {"the threshold is taken when the spin ends",
         [&] {
             hdlg_send_item(PageWindow(kMisc), IDC_MISC_MINFREE, HM_SPIN_SETVALUE, 1, 0); // held to 2
             Notify(kMisc, IDC_MISC_MINFREE, HW_SPN_ENDSPIN);
         },
         {UM_REFRESH},
         [&] { return rec_.ulMinFreeMB == 2; }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Told(), s.told);
        EXPECT_TRUE(s.holds());
    }
}

// The interval: written at initialisation, read on lost focus and with every handled click.
TEST_F(SettingsPages, TheIntervalFieldShowsThePauseAndTakesTheTypedNumberOnLeavingOrAClick) {
    struct Shown {
        ULONG stored;
        const char* text;
    };
    // A stored value outside the pause's bounds (an older profile) shows as the pause that runs.
    for (const Shown& c :
         {Shown{2500, "2500"}, Shown{static_cast<ULONG>(-5), "3600000"}, Shown{1000000000, "3600000"},
          Shown{0, "100"}, Shown{99, "100"}, Shown{3600000, "3600000"}}) {
        SCOPED_TRACE(c.text);
        rec_.ulInterval.Set(c.stored);
        ASSERT_NE(Open(), 0u);
        char text[32] = "";
        hdlg_query_item_text(PageWindow(kMisc), IDC_MISC_INTERVAL, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        hwin_destroy(nb_);
    }

    ASSERT_NE(Open(), 0u);
    Told();
    struct Typed {
        const char* text;
        ULONG interval;
        const char* shown; // the field's text once it is taken
    };
    // The pause is 100 to 3,600,000 ms: a number outside is the nearest bound, in the field too.
    const Typed cases[] = {
        {"2500", 2500, "2500"},
        {" \t\n\v\f\r420", 420, "420"},
        {"", 100, "100"},
        {"x25", 100, "100"},
        {"-300", 100, "100"},
        {"-1", 100, "100"},
        {"+750", 750, "750"},
        {"99", 100, "100"},
        {"100", 100, "100"},
        {"3600000", 3600000, "3600000"},
        {"3600001", 3600000, "3600000"},
        {"1234567890", 3600000, "3600000"}, // only 9 characters are read
        {"1200ab", 1200, "1200"},
        {"- 5", 100, "100"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.text);
        rec_.ulInterval.Set(1);
        hdlg_set_item_text(PageWindow(kMisc), IDC_MISC_INTERVAL, c.text);
        Notify(kMisc, IDC_MISC_INTERVAL, HW_EN_CHANGE);
        EXPECT_EQ(rec_.ulInterval.Get(), 1u) << "typing alone changes nothing";
        Notify(kMisc, IDC_MISC_INTERVAL, HW_EN_KILLFOCUS);
        EXPECT_EQ(rec_.ulInterval.Get(), c.interval);
        char text[32] = "";
        hdlg_query_item_text(PageWindow(kMisc), IDC_MISC_INTERVAL, text, sizeof text);
        EXPECT_STREQ(text, c.shown);
        EXPECT_EQ(Told(), std::vector<HwMsg>{UM_REFRESH});
    }
    // A click on any of the page's boxes takes the typed interval with it.
    hdlg_set_item_text(PageWindow(kMisc), IDC_MISC_INTERVAL, "800");
    Press(kMisc, IDC_MISC_GROWALARM);
    EXPECT_EQ(rec_.ulInterval.Get(), 800u);
    EXPECT_EQ(Told(), std::vector<HwMsg>{UM_REFRESH});
}

// The drive selection, driven by the keyboard from a helper thread while the page runs it.
class DriveSelection : public SettingsPages {
  protected:
    struct Box {
        bool enabled, checked;
    };
    // Opens the selection with a click on "Show all drives", plays `keys` once it has the
    // keyboard, and reports what its 26 boxes looked like before.
    std::vector<Box> Run(const std::string& keys) {
        std::vector<Box> boxes;
        std::atomic<bool> finished{false};
        auto helper = std::async(std::launch::async, [&] {
            HQUEUE q = hwin_queue_create();
            Window w = dlgtest::AwaitWindow("Select Drives");
            if (w) {
                std::function<void()> look = [&] {
                    HWIN dlg = winsys::top_dialog_of(hwin_query_focus());
                    for (uint16_t id = IDC_DRIVE_A; id <= IDC_DRIVE_Z; id++)
                        boxes.push_back({hwin_is_enabled(hdlg_item(dlg, id)) != 0,
                                         hdlg_send_item(dlg, id, HM_BTN_QUERYCHECK, 0, 0) != 0});
                };
                hwin_send(client_, kRunOnUi, reinterpret_cast<HwParam>(&look), 0);
                dlgtest::Xdo("key --delay 60 " + keys);
            }
            hwin_queue_destroy(q);
        });
        Press(kMisc, IDC_MISC_DRIVES); // returns when the selection has ended
        finished = true;
        helper.get();
        return boxes;
    }
};

TEST_F(DriveSelection, OnlyExistingDrivesCanBeChosenAndOkTakesExactlyTheChecked) {
    DriveMapHost host("ACD");
    rec_.flDrives.Set(0);
    ASSERT_NE(Open(), 0u);
    Turn(kMisc);
    ASSERT_NE(FocusedWindow(nb_), 0u);

    struct Case {
        const char* what;
        ULONG before; // flDrives when the box is clicked on
        const char* keys;
        ULONG after;
        ULONG shown; // the boxes checked as the selection opens
    };
    // The focus starts on A, the first drive there is; Tab passes over the disabled B.
    const Case cases[] = {
        {"C and D, then Enter", 0, "Tab space Tab space Return", 12, 0},
        {"Enter with nothing checked", 0, "Return", 0, 0},
        {"the drives listed are shown checked, and Cancel keeps them", 1u << 2, "Escape", 1u << 2, 1u << 2},
        {"a drive that does not exist is not shown; OK replaces what was held", 1u << 25, "space Return", 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hdlg_send_item(PageWindow(kMisc), IDC_MISC_DRIVES, HM_BTN_SETCHECK, 0, 0);
        rec_.flDrives.Set(c.before);
        std::vector<Box> boxes = Run(c.keys);
        ASSERT_EQ(boxes.size(), 26u);
        for (int n = 0; n < 26; n++) {
            const bool exists = n == 0 || n == 2 || n == 3;
            EXPECT_EQ(boxes[n].enabled, exists) << static_cast<char>('A' + n);
            EXPECT_EQ(boxes[n].checked, ((c.shown >> n) & 1) != 0) << static_cast<char>('A' + n);
        }
        EXPECT_EQ(rec_.flDrives.Get(), c.after);
        EXPECT_EQ(Checked(kMisc, IDC_MISC_DRIVES), c.after != 0) << "checked while drives are listed";
        Told();
    }
}

} // namespace
