// The settings notebook by the keyboard, with real keys: the tab order through a page and its
// tabs, turning pages, radio groups, Space and Enter, spin buttons, the interval field, Escape.
#include "settings_fixture.h"

namespace {

using namespace settingstest;

class SettingsKeys : public SettingsGui {
  protected:
    // Opens the notebook and waits until it has the keyboard.
    void OpenFocused() {
        ASSERT_NE(Open(), 0u);
        ASSERT_NE(FocusedWindow(nb_), 0u);
    }
    // Plays the keys and runs the loop until `settled` holds.
    bool Keys(const std::string& keys, const std::function<bool()>& settled) {
        EXPECT_EQ(dlgtest::Xdo("key --delay 40 " + keys), 0) << "xdotool is needed";
        return PumpUntil(settled);
    }
    size_t TopPage() {
        const HwResult top = hwin_send(Book(), HM_NB_QUERYPAGE, 0, 0);
        for (size_t i = 0; i < 5; i++) {
            HdlgPageProbe p{};
            if (hdlg_probe_notebook_page(Book(), i, &p) && p.id == static_cast<uint32_t>(top)) return i;
        }
        return 99;
    }
    int32_t SpinValue(size_t page, uint16_t id) {
        int32_t v = -1;
        hdlg_send_item(PageWindow(page), id, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&v), 0);
        return v;
    }
    struct Stop {
        const char* keys;
        size_t page;
        uint16_t focus; // IDC_NOTEBOOK for the row of tabs
    };
    void Walk(const std::vector<Stop>& stops) {
        for (const Stop& s : stops) {
            SCOPED_TRACE(s.keys);
            EXPECT_TRUE(Keys(s.keys, [&] { return FocusId() == s.focus && TopPage() == s.page; }))
                << "focus " << FocusId() << ", page " << TopPage();
        }
    }
};

TEST_F(SettingsKeys, TabGoesThroughThePageThenItsTabsAndBack) {
    rec_.usSwapUnit = UNIT_SWAP_MEGABYTES; // the decimals are shown, and so a tab stop
    OpenFocused();
    EXPECT_EQ(FocusId(), IDC_SWAP_SHOW) << "the first tab stop of the first page";
    // A group of radio buttons is entered on its checked button; the Help button is no stop.
    Walk({{"Tab", kSwapper, IDC_SWAP_MEGABYTES},
          {"Tab", kSwapper, IDC_SWAP_DECIMALS},
          {"Tab", kSwapper, IDC_NOTEBOOK},
          {"Tab", kSwapper, IDC_SWAP_SHOW},
          {"shift+Tab", kSwapper, IDC_NOTEBOOK},
          {"shift+Tab", kSwapper, IDC_SWAP_DECIMALS},
          {"ctrl+Next ctrl+Next", kMisc, IDC_MISC_DRIVES},
          // The threshold is hidden while its alarm is off: Tab passes it by.
          {"Tab", kMisc, IDC_MISC_HIDECONTROLS},
          {"Tab", kMisc, IDC_MISC_GROWALARM},
          {"Tab", kMisc, IDC_MISC_WARNINGS},
          {"Tab", kMisc, IDC_MISC_TASKLIST},
          {"Tab", kMisc, IDC_MISC_INTERVAL},
          {"Tab", kMisc, IDC_NOTEBOOK},
          {"Tab", kMisc, IDC_MISC_DRIVES}});
}

TEST_F(SettingsKeys, CtrlPageDownAndUpTurnFromAnywhereAndArrowsTurnOnTheTabs) {
    OpenFocused();
    Walk({// From a page's control, to the next page's first tab stop.
          {"ctrl+Next", kFree, IDC_FREE_SHOW},
          {"ctrl+Next", kMisc, IDC_MISC_DRIVES},
          {"Tab Tab", kMisc, IDC_MISC_GROWALARM},
          {"ctrl+Prior", kFree, IDC_FREE_SHOW},
          // From the row of tabs too.
          {"shift+Tab", kFree, IDC_NOTEBOOK},
          {"ctrl+Next", kMisc, IDC_MISC_DRIVES},
          {"ctrl+Next ctrl+Next", kSave, DID_OK},
          {"ctrl+Next", kSave, DID_OK}, // the last page stays
                                        // On the tabs the arrows turn pages, and the focus stays on the tabs.
          {"Tab", kSave, IDC_NOTEBOOK},
          {"Up", kFont, IDC_NOTEBOOK},
          {"Left", kMisc, IDC_NOTEBOOK},
          {"Down", kFont, IDC_NOTEBOOK},
          {"Right", kSave, IDC_NOTEBOOK}});
}

TEST_F(SettingsKeys, ArrowsMoveRoundARadioGroupAndClickEachButton) {
    OpenFocused();
    ASSERT_TRUE(Keys("Tab", [&] { return FocusId() == IDC_SWAP_BYTES; }));
    Told();
    struct Step {
        const char* key;
        uint16_t checked;
        bool decimals_shown;
    };
    const Step steps[] = {{"Down", IDC_SWAP_KILOBYTES, false},
                          {"Down", IDC_SWAP_MEGABYTES, true},
                          {"Down", IDC_SWAP_BYTES, false}, // round the group
                          {"Up", IDC_SWAP_MEGABYTES, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(Keys(s.key, [&] { return rec_.usSwapUnit == s.checked; }));
        EXPECT_EQ(FocusId(), s.checked);
        EXPECT_TRUE(Checked(kSwapper, s.checked));
        EXPECT_EQ(Visible(kSwapper, IDC_SWAP_DECIMALS), s.decimals_shown);
        EXPECT_EQ(Told(), std::vector<HwMsg>{UM_REFRESH});
    }
    // Within the check boxes' group the arrows only move.
    ASSERT_TRUE(Keys("shift+Tab", [&] { return FocusId() == IDC_SWAP_SHOW; }));
    EXPECT_TRUE(Keys("Down", [&] { return FocusId() == IDC_SWAP_SHOWMAX; }));
    EXPECT_EQ(rec_.fShowSwapMax, 0u);
}

TEST_F(SettingsKeys, SpaceTogglesAndPressesAndEnterPressesThePagesDefaultButton) {
    OpenFocused();
    Told();
    EXPECT_TRUE(Keys("space", [&] { return rec_.fShowSwap == 0; }));
    EXPECT_FALSE(Checked(kSwapper, IDC_SWAP_SHOW));
    EXPECT_TRUE(Keys("space", [&] { return rec_.fShowSwap == 1; }));
    // Enter on a page without a default button does nothing, and keeps the notebook.
    ASSERT_EQ(dlgtest::Xdo("key Return"), 0);
    hwin_pump(0.3);
    EXPECT_EQ(Told(), (std::vector<HwMsg>{UM_REFRESH, UM_REFRESH}));
    EXPECT_TRUE(hwin_is_window(nb_));

    // The Save page: Space on its button, then Enter from the tabs for the page's default button.
    ASSERT_TRUE(Keys("ctrl+Next ctrl+Next ctrl+Next ctrl+Next", [&] { return TopPage() == kSave; }));
    EXPECT_TRUE(Keys("space", [&] { return !g_told.empty(); }));
    EXPECT_EQ(Told(), std::vector<HwMsg>{UM_SAVEOPTIONS});
    ASSERT_TRUE(Keys("Tab", [&] { return FocusId() == IDC_NOTEBOOK; }));
    EXPECT_TRUE(Keys("Return", [&] { return !g_told.empty(); }));
    EXPECT_EQ(Told(), std::vector<HwMsg>{UM_SAVEOPTIONS});
}

TEST_F(SettingsKeys, EscapeOnAnyPageClosesTheNotebook) {
    OpenFocused();
    ASSERT_TRUE(
        Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab Tab", [&] { return FocusId() == IDC_MISC_INTERVAL; }));
    Told();
    EXPECT_TRUE(Keys("Escape", [&] { return !hwin_is_window(nb_); }));
    EXPECT_EQ(Told(), std::vector<HwMsg>{UM_NOTEBOOKCLOSED});
    nb_ = 0;
}

TEST_F(SettingsKeys, SpinArrowsStayWithinTheLimitsAndTheValueIsTakenOnRelease) {
    rec_.fMinFreeAlarm = 1;
    rec_.ulMinFreeMB = 99;
    OpenFocused();
    // Show all drives, Hide frame controls, the growth alarm's group, then the threshold.
    ASSERT_TRUE(Keys("ctrl+Next ctrl+Next Tab Tab Tab", [&] { return FocusId() == IDC_MISC_MINFREE; }));
    Told();
    struct Step {
        const char* keys;
        int32_t value;
        size_t notices; // end-of-spin notices, one per key let go
    };
    const Step steps[] = {{"Up", 100, 1}, {"Up", 100, 1}, {"Down Down", 98, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        EXPECT_TRUE(
            Keys(s.keys, [&] { return g_told.size() >= s.notices && rec_.ulMinFreeMB == ULONG(s.value); }));
        EXPECT_EQ(SpinValue(kMisc, IDC_MISC_MINFREE), s.value);
        EXPECT_EQ(Told(), std::vector<HwMsg>(s.notices, UM_REFRESH));
    }

    // An arrow held down with the mouse steps on and on, and ends its spin once, when let go.
    HWIN spin = hdlg_item(PageWindow(kMisc), IDC_MISC_MINFREE);
    HwPos pos{};
    hwin_query_pos(spin, &pos);
    const dlgtest::Point down_arrow = dlgtest::PointAt(spin, pos.cx - 3, pos.cy / 4);
    Window w = hwin_x11_window(nb_);
    dlgtest::XdoPumping(dlgtest::MoveTo(down_arrow) + " mousedown 1 sleep 1 mouseup 1", w);
    PumpUntil([&] { return !g_told.empty(); });
    EXPECT_LT(rec_.ulMinFreeMB, 97u) << "several steps while held";
    EXPECT_EQ(rec_.ulMinFreeMB, ULONG(SpinValue(kMisc, IDC_MISC_MINFREE)));
    EXPECT_EQ(Told(), std::vector<HwMsg>{UM_REFRESH});
}

TEST_F(SettingsKeys, AnEntryReachedWithTabHasItsTextSelectedAndTakesTheTypedIntervalOnTab) {
    OpenFocused();
    ASSERT_TRUE(
        Keys("ctrl+Next ctrl+Next Tab Tab Tab Tab Tab", [&] { return FocusId() == IDC_MISC_INTERVAL; }));
    ASSERT_TRUE(Keys("4 0 0 0", [&] {
        char text[16] = "";
        hdlg_query_item_text(PageWindow(kMisc), IDC_MISC_INTERVAL, text, sizeof text);
        return std::string(text) == "4000";
    })) << "typing replaces the selected text";
    EXPECT_EQ(rec_.ulInterval.Get(), 2500u) << "typing alone changes nothing";
    EXPECT_TRUE(Keys("Tab", [&] { return rec_.ulInterval.Get() == 4000u; }));
}

} // namespace
