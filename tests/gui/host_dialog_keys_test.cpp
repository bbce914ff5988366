// A dialog's own keys: Tab and Shift+Tab over the tab stops, Alt with a mnemonic letter, arrows
// round a group of radio buttons.
#include "host_dialog_fixture.h"

namespace {

using namespace dlgtest;

enum : uint16_t { kName = 11, kEntry, kCheck, kOne, kTwo, kThree, kOff, kHidden, kSpin };
constexpr uint32_t kShown = HW_WS_VISIBLE;
const HwDialogItem kItems[] = {
    {HW_CTL_STATIC, kName, "~Name:", 4, 70, 30, 10, kShown},
    {HW_CTL_ENTRY, kEntry, "", 40, 70, 80, 12, kShown | HW_WS_TABSTOP},
    {HW_CTL_CHECKBOX, kCheck, "~Check", 4, 56, 60, 10, kShown},
    {HW_CTL_RADIO, kOne, "One", 4, 44, 40, 10, kShown | HW_WS_TABSTOP | HW_WS_GROUP},
    {HW_CTL_RADIO, kTwo, "Two", 48, 44, 40, 10, kShown},
    {HW_CTL_RADIO, kThree, "Three", 92, 44, 40, 10, kShown},
    {HW_CTL_PUSHBUTTON, kOff, "Off", 4, 24, 40, 14, kShown | HW_WS_TABSTOP | HW_WS_GROUP | HW_WS_DISABLED},
    {HW_CTL_PUSHBUTTON, kHidden, "Hidden", 48, 24, 40, 14, HW_WS_TABSTOP},
    {HW_CTL_SPIN, kSpin, "", 92, 25, 40, 12, kShown | HW_WS_TABSTOP | HW_WS_GROUP | HW_SPS_READONLY},
    {HW_CTL_PUSHBUTTON, 1, "~Ok", 4, 4, 40, 14, kShown | HW_WS_TABSTOP | HW_WS_GROUP | HW_BS_DEFAULT},
    {HW_CTL_PUSHBUTTON, 2, "Cancel", 48, 4, 40, 14, kShown | HW_WS_TABSTOP},
};
const HwDialogTemplate kKeys = {910, "Keys test", 60, 60, 140, 86, kFramed, std::size(kItems), kItems};
// A field and a button that is no default button: Enter finds nothing to press.
const HwDialogItem kFieldItems[] = {
    {HW_CTL_ENTRY, kEntry, "", 4, 24, 80, 12, kShown | HW_WS_TABSTOP},
    {HW_CTL_PUSHBUTTON, 2, "Cancel", 4, 4, 40, 14, kShown | HW_WS_TABSTOP},
};
const HwDialogTemplate kField = {911,     "Field test",           60,         60, 100, 40,
                                 kFramed, std::size(kFieldItems), kFieldItems};

class HostDialogKeys : public DialogGui {
  protected:
    void SetUp() override {
        DialogGui::SetUp();
        UseLayouts({&kKeys, &kField});
        g_keep_open = true;
        dlg_ = hdlg_load(HWIN_DESKTOP, MakeOwner(), RecordingProc, 0, kKeys.id, nullptr);
        ASSERT_NE(dlg_, 0u);
        xid_ = FocusedWindow(dlg_);
        ASSERT_NE(xid_, 0u);
    }
    void TearDown() override {
        hwin_destroy(dlg_);
        DialogGui::TearDown();
    }
    uint16_t FocusId() { return hwin_id(hwin_query_focus()); }

    HWIN dlg_ = 0;
    Window xid_ = 0;
};

TEST_F(HostDialogKeys, TabAndShiftTabVisitTheTabStopsInOrder) {
    // Two is the checked radio button, so the group's tab stop lands there.
    hdlg_send_item(dlg_, kTwo, HM_BTN_SETCHECK, 1, 0);
    ASSERT_EQ(FocusId(), kEntry) << "the first tab stop has the focus";
    struct Step {
        const char* key;
        uint16_t focus;
    };
    // Disabled, hidden and non-tab-stop controls are passed over; the order wraps round.
    const Step steps[] = {
        {"Tab", kTwo},    {"Tab", kSpin},   {"Tab", 1},           {"Tab", 2},          {"Tab", kEntry},
        {"shift+Tab", 2}, {"shift+Tab", 1}, {"shift+Tab", kSpin}, {"shift+Tab", kTwo}, {"shift+Tab", kEntry},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        uint16_t before = FocusId();
        ASSERT_EQ(Xdo(std::string("key ") + s.key), 0);
        PumpUntil([&] { return FocusId() != before; });
        EXPECT_EQ(FocusId(), s.focus);
    }
}

// Clicks and commands, not the entry's lost-focus notices (X may add some as the dialog opens).
std::vector<Seen> ClicksAndCommands() {
    std::vector<Seen> out;
    for (const Seen& s : g_seen) {
        if (s.msg == HM_COMMAND || (s.msg == HM_CONTROL && s.p1 >> 16 == HW_BN_CLICKED)) out.push_back(s);
    }
    return out;
}

TEST_F(HostDialogKeys, AltWithAMnemonicLetterActsOnItsControl) {
    struct Step {
        const char* keys;
        uint16_t focus;
        std::vector<Seen> seen; // in all so far
    };
    const Seen check_clicked = {kKeys.id, HM_CONTROL, Notice(kCheck, HW_BN_CLICKED), kCheck};
    const Seen ok_command = {kKeys.id, HM_COMMAND, 1, HW_CMDSRC_PUSHBUTTON};
    const Step steps[] = {
        // A check box's letter focuses and clicks it.
        {"alt+c", kCheck, {check_clicked}},
        // Without Alt a letter is no mnemonic; a static text's letter leads to the next tab stop.
        {"o alt+n", kEntry, {check_clicked}},
        // A push button's letter presses it where the focus is.
        {"alt+o", kEntry, {check_clicked, ok_command}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        ASSERT_EQ(Xdo(std::string("key ") + s.keys), 0);
        PumpUntil([&] { return FocusId() == s.focus && ClicksAndCommands().size() >= s.seen.size(); });
        EXPECT_EQ(ClicksAndCommands(), s.seen);
        EXPECT_EQ(FocusId(), s.focus);
    }
    EXPECT_EQ(hdlg_send_item(dlg_, kCheck, HM_BTN_QUERYCHECK, 0, 0), 1);
}

TEST_F(HostDialogKeys, ArrowsGoRoundTheGroupAndCheckTheRadioButtons) {
    hdlg_send_item(dlg_, kOne, HM_BTN_SETCHECK, 1, 0);
    hwin_set_focus(hdlg_item(dlg_, kOne));
    struct Step {
        const char* key;
        uint16_t checked;
    };
    const Step steps[] = {{"Down", kTwo}, {"Right", kThree}, {"Down", kOne}, {"Up", kThree}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        size_t before = g_seen.size();
        ASSERT_EQ(Xdo(std::string("key ") + s.key), 0);
        PumpUntil([&] { return g_seen.size() > before; });
        EXPECT_EQ(FocusId(), s.checked);
        for (uint16_t id : {kOne, kTwo, kThree})
            EXPECT_EQ(hdlg_send_item(dlg_, id, HM_BTN_QUERYCHECK, 0, 0), id == s.checked ? 1 : 0) << id;
        EXPECT_EQ(g_seen.back(), (Seen{kKeys.id, HM_CONTROL, Notice(s.checked, HW_BN_CLICKED), s.checked}));
    }
}

TEST_F(HostDialogKeys, EnterInAFieldPressesTheDefaultButtonOrElseTheFieldTellsItsDialog) {
    ASSERT_EQ(FocusId(), kEntry);
    ASSERT_EQ(Xdo("key Return"), 0);
    PumpUntil([&] { return !SeenOf(HM_COMMAND).empty(); });
    EXPECT_EQ(SeenOf(HM_COMMAND), (std::vector<Seen>{{kKeys.id, HM_COMMAND, 1, HW_CMDSRC_PUSHBUTTON}}));

    HWIN field = hdlg_load(HWIN_DESKTOP, owner_client_, RecordingProc, 0, kField.id, nullptr);
    ASSERT_NE(field, 0u);
    ASSERT_NE(FocusedWindow(field), 0u);
    g_seen.clear();
    ASSERT_EQ(Xdo("key Return"), 0);
    const Seen enter = {kField.id, HM_CONTROL, Notice(kEntry, HW_EN_ENTER), kEntry};
    // The other dialog's field may hear of its lost focus meanwhile.
    auto notices = [] {
        std::vector<Seen> out = SeenOf(HM_CONTROL);
        std::erase_if(out, [](const Seen& s) { return s.dlg != kField.id; });
        return out;
    };
    PumpUntil([&] { return !notices().empty(); });
    EXPECT_EQ(notices(), std::vector<Seen>{enter});
    EXPECT_EQ(SeenOf(HM_COMMAND), std::vector<Seen>{}) << "Cancel is not pressed";
    hwin_destroy(field);
}

} // namespace
