// The controls by their messages and notices: check boxes and radio buttons, the spin button's
// limits and end of spin, the entry's lost focus and its alignment, the help button; the marks
// and the spin arrows drawn at the size of their font.
#include <cstring>

#include "host_dialog_fixture.h"

namespace {

using namespace dlgtest;

enum : uint16_t { kCheck = 21, kA, kB, kC, kOther, kSpin, kEntry, kHelp, kRight };
constexpr uint32_t kShown = HW_WS_VISIBLE;
const HwDialogItem kItems[] = {
    {HW_CTL_CHECKBOX, kCheck, "Check", 4, 84, 60, 10, kShown | HW_WS_TABSTOP | HW_WS_GROUP},
    {HW_CTL_RADIO, kA, "A", 4, 70, 30, 10, kShown | HW_WS_TABSTOP | HW_WS_GROUP},
    {HW_CTL_RADIO, kB, "B", 40, 70, 30, 10, kShown},
    {HW_CTL_RADIO, kC, "C", 76, 70, 30, 10, kShown},
    {HW_CTL_RADIO, kOther, "Other group", 112, 70, 60, 10, kShown | HW_WS_TABSTOP | HW_WS_GROUP},
    {HW_CTL_SPIN, kSpin, "", 4, 50, 40, 14,
     kShown | HW_WS_TABSTOP | HW_WS_GROUP | HW_SPS_READONLY | HW_SPS_RIGHT},
    {HW_CTL_ENTRY, kEntry, "", 4, 30, 100, 12, kShown | HW_WS_TABSTOP},
    {HW_CTL_ENTRY, kRight, "", 110, 30, 66, 12, kShown | HW_WS_TABSTOP | HW_ES_RIGHT},
    {HW_CTL_PUSHBUTTON, kHelp, "Help", 4, 4, 40, 14,
     kShown | HW_WS_TABSTOP | HW_BS_HELP | HW_BS_NOPOINTERFOCUS},
};
const HwDialogTemplate kDialog = {920, "Controls test", 60, 60, 180, 100, kFramed, std::size(kItems), kItems};

std::vector<HwParam> g_owner_help; // what reached the owner's client

HwResult OwnerProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_HELP) g_owner_help.push_back(p1);
    return hwin_default_proc(win, msg, p1, p2);
}

class HostDialogControls : public DialogGui {
  protected:
    void SetUp() override {
        DialogGui::SetUp();
        UseLayouts({&kDialog});
        g_keep_open = true;
        g_owner_help.clear();
        dlg_ = hdlg_load(HWIN_DESKTOP, MakeOwner(OwnerProc), RecordingProc, 0, kDialog.id, nullptr);
        ASSERT_NE(dlg_, 0u);
        xid_ = FocusedWindow(dlg_);
        ASSERT_NE(xid_, 0u);
    }
    void TearDown() override {
        hwin_destroy(dlg_);
        DialogGui::TearDown();
    }
    HwResult Send(uint16_t id, HwMsg msg, HwParam p1 = 0, HwParam p2 = 0) {
        return hdlg_send_item(dlg_, id, msg, p1, p2);
    }
    std::vector<HwResult> Checks() {
        std::vector<HwResult> out;
        for (uint16_t id : {kCheck, kA, kB, kC, kOther})
            out.push_back(Send(id, HM_BTN_QUERYCHECK));
        return out;
    }
    // Clicks the control and waits for the procedure to hear of it.
    void ClickAndWait(uint16_t id, HwMsg msg = HM_CONTROL) {
        size_t before = SeenOf(msg).size();
        ASSERT_EQ(Click(xid_, PointIn(hdlg_item(dlg_, id), 0.2, 0.5)), 0);
        EXPECT_TRUE(PumpUntil([&] { return SeenOf(msg).size() > before; }))
            << "no message for a click on " << id;
    }
    int32_t SpinValue() {
        int32_t v = -1;
        Send(kSpin, HM_SPIN_QUERYVALUE, reinterpret_cast<HwParam>(&v));
        return v;
    }

    HWIN dlg_ = 0;
    Window xid_ = 0;
};

Seen Clicked(uint16_t id) {
    return {kDialog.id, HM_CONTROL, Notice(id, HW_BN_CLICKED), id};
}

TEST_F(HostDialogControls, SettingTheCheckStateMakesNoNoticeAndEveryClickMakesOne) {
    Send(kCheck, HM_BTN_SETCHECK, 1);
    Send(kOther, HM_BTN_SETCHECK, 1);
    Send(kA, HM_BTN_SETCHECK, 1);
    Send(kB, HM_BTN_SETCHECK, 1); // a checked radio button unchecks the rest of its group only
    EXPECT_EQ(Checks(), (std::vector<HwResult>{1, 0, 1, 0, 1}));
    EXPECT_TRUE(SeenOf(HM_CONTROL).empty());

    ClickAndWait(kCheck);
    ClickAndWait(kC);
    ClickAndWait(kC); // the checked one again: still a click
    EXPECT_EQ(Checks(), (std::vector<HwResult>{0, 0, 0, 1, 1}));
    EXPECT_EQ(SeenOf(HM_CONTROL), (std::vector<Seen>{Clicked(kCheck), Clicked(kC), Clicked(kC)}));
}

TEST_F(HostDialogControls, SpinStaysWithinItsLimitsAndEndsOncePerRelease) {
    Send(kSpin, HM_SPIN_SETLIMITS, 3, 0);
    Send(kSpin, HM_SPIN_SETVALUE, 5);
    EXPECT_EQ(SpinValue(), 3) << "held to the upper limit";
    char text[8] = "";
    hdlg_query_item_text(dlg_, kSpin, text, sizeof text);
    EXPECT_STREQ(text, "3");

    const Seen end = {kDialog.id, HM_CONTROL, Notice(kSpin, HW_SPN_ENDSPIN), kSpin};
    HWIN spin = hdlg_item(dlg_, kSpin);
    // Up at the upper limit: no wrap-around to the lower one.
    ASSERT_EQ(Click(xid_, PointIn(spin, 0.92, 0.75)), 0);
    EXPECT_TRUE(PumpUntil([&] { return SeenOf(HM_CONTROL).size() == 1; }));
    EXPECT_EQ(SpinValue(), 3);
    // Held down, the arrow repeats past the lower limit; the value stays there, and the release
    // ends the spin once however many steps the hold made.
    ASSERT_EQ(XdoPumping(MoveTo(PointIn(spin, 0.92, 0.25)) + " mousedown 1 sleep 1.2 mouseup 1", xid_), 0);
    EXPECT_TRUE(PumpUntil([&] { return SeenOf(HM_CONTROL).size() == 2; }));
    EXPECT_EQ(SpinValue(), 0);
    EXPECT_EQ(SeenOf(HM_CONTROL), (std::vector<Seen>{end, end}));
}

TEST_F(HostDialogControls, EntryTellsWhenItLosesTheFocusAndKeepsWhatWasTyped) {
    hwin_set_focus(hdlg_item(dlg_, kEntry));
    ASSERT_EQ(Xdo("type --delay 5 'C:\\VEM'"), 0);
    char text[16] = "";
    EXPECT_TRUE(PumpUntil([&] {
        hdlg_query_item_text(dlg_, kEntry, text, sizeof text);
        return std::string(text) == "C:\\VEM";
    })) << text;
    g_seen.clear();
    ASSERT_EQ(Xdo("key Tab"), 0);
    // The notice comes while the focus moves: a second one would be there by now too.
    EXPECT_TRUE(PumpUntil([] { return !g_seen.empty(); }));
    EXPECT_EQ(g_seen, (std::vector<Seen>{{kDialog.id, HM_CONTROL, Notice(kEntry, HW_EN_KILLFOCUS), kEntry}}));
}

// Where the text of an entry stands on the screen, in its frame's X window: the field's inside
// and the columns with ink.
struct FieldInk {
    int left, right;         // the field
    int ink_left, ink_right; // -1 when it shows no text
};
FieldInk InkOf(const testsupport::XPixels& p, HWIN field) {
    HwPos pos{};
    hwin_query_pos(field, &pos);
    const Point top_left = PointAt(field, 0, pos.cy - 1);
    FieldInk f{top_left.x, top_left.x + pos.cx - 1, -1, -1};
    // Inside the field's frame, whatever its width: a few pixels in from each side.
    const int inset = std::max(3, pos.cy / 6);
    for (int x = f.left + inset; x <= f.right - inset; ++x) {
        for (int y = top_left.y + inset; y < top_left.y + pos.cy - inset; ++y) {
            const uint32_t c = p.at(x, y);
            if ((c >> 16 & 0xFF) < 0x80 && (c >> 8 & 0xFF) < 0x80 && (c & 0xFF) < 0x80) {
                if (f.ink_left < 0) f.ink_left = x;
                f.ink_right = x;
                break;
            }
        }
    }
    return f;
}

TEST_F(HostDialogControls, ARightAlignedEntryShowsItsTextAtTheRightAndClicksFindTheirPlace) {
    for (uint16_t id : {kEntry, kRight})
        hdlg_set_item_text(dlg_, id, "2500");
    testsupport::XDisplay x;
    testsupport::XPixels last, now;
    PumpUntil([&] {
        last = std::exchange(now, x.Pixels(xid_));
        return !now.rgb.empty() && now == last;
    });
    const FieldInk left = InkOf(now, hdlg_item(dlg_, kEntry)), right = InkOf(now, hdlg_item(dlg_, kRight));
    ASSERT_GE(left.ink_left, 0);
    ASSERT_GE(right.ink_left, 0);
    EXPECT_LT(left.ink_left - left.left, left.right - left.ink_right) << "the text nearer the left edge";
    EXPECT_LT(right.right - right.ink_right, right.ink_left - right.left) << "the text nearer the right edge";

    // A click just before the text puts the cursor before it, where typing goes.
    const int y = PointIn(hdlg_item(dlg_, kRight)).y;
    ASSERT_EQ(Xdo("mousemove --window %w " + std::to_string(right.ink_left - 2) + " " + std::to_string(y) +
                      " click 1 type 1",
                  xid_),
              0);
    char text[16] = "";
    EXPECT_TRUE(PumpUntil([&] {
        hdlg_query_item_text(dlg_, kRight, text, sizeof text);
        return std::string(text) != "2500";
    }));
    EXPECT_STREQ(text, "12500");
}

TEST_F(HostDialogControls, TheHelpButtonAsksForHelpAndTheDefaultHandsItToTheHelpManager) {
    hwin_set_focus(hdlg_item(dlg_, kCheck));
    ClickAndWait(kHelp, HM_HELP);
    EXPECT_EQ(SeenOf(HM_HELP), (std::vector<Seen>{{kDialog.id, HM_HELP, kHelp, HW_CMDSRC_PUSHBUTTON}}));
    EXPECT_TRUE(SeenOf(HM_COMMAND).empty());
    EXPECT_TRUE(g_owner_help.empty()) << "the help manager answers it, not the owner";
    EXPECT_EQ(hwin_id(hwin_query_focus()), kCheck) << "a help button takes no focus from the pointer";
}

// What a check box and a spin button draw, measured in their frame's X window.
struct Drawn {
    int box_left = -1, box_top = -1, box_right = -1, box_bottom = -1; // the check box's outline
    bool mark_inside = false; // the mark has ink, and all of it is within the outline
    int arrows = 0;           // the width of the spin button's arrow column
};

Drawn DrawnOf(const testsupport::XPixels& p, HWIN check, HWIN spin) {
    Drawn d;
    HwPos pos{};
    hwin_query_pos(check, &pos);
    const Point c = PointAt(check, 0, pos.cy - 1);
    // The outline is the one dark grey of the controls; its box stands left of the label.
    for (int y = c.y; y < c.y + pos.cy; ++y)
        for (int x = c.x; x < c.x + pos.cy; ++x)
            if (p.at(x, y) == 0x505050) {
                if (d.box_left < 0 || x < d.box_left) d.box_left = x;
                if (d.box_top < 0) d.box_top = y;
                d.box_right = std::max(d.box_right, x), d.box_bottom = y;
            }
    // Black ink from the control's left edge to the gap before the label: the mark.
    bool ink = false, outside = false;
    for (int y = c.y; y < c.y + pos.cy; ++y)
        for (int x = c.x; x <= d.box_right + 1; ++x)
            if ((p.at(x, y) & 0xC0C0C0) == 0) {
                ink = true;
                outside =
                    outside || x <= d.box_left || x >= d.box_right || y <= d.box_top || y >= d.box_bottom;
            }
    d.mark_inside = ink && !outside;
    hwin_query_pos(spin, &pos);
    const Point s = PointAt(spin, 0, pos.cy / 4); // through the lower arrow
    int field_right = s.x;
    for (int x = s.x; x < s.x + pos.cx; ++x)
        if (p.at(x, s.y) == 0xFFFFFF) field_right = x;
    d.arrows = s.x + pos.cx - 1 - field_right;
    return d;
}

// A check box's mark stays inside its box and the spin arrows widen, as the font grows.
TEST_F(HostDialogControls, TheCheckBoxAndTheSpinArrowsGrowWithTheirFont) {
    Send(kCheck, HM_BTN_SETCHECK, 1);
    hwin_set_focus(hdlg_item(dlg_, kEntry)); // no focus box beside the mark
    testsupport::XDisplay x;
    std::vector<Drawn> seen;
    for (const char* font : {"7.DejaVu Sans", "14.DejaVu Sans"}) {
        SCOPED_TRACE(font);
        ASSERT_EQ(hwin_set_attr(dlg_, HW_ATTR_FONT, font, std::strlen(font) + 1), 1);
        // Its left part on the screen at any resolution, where the two controls are.
        hwin_set_pos(dlg_, 0, 0, 0, 0, HW_POS_MOVE);
        testsupport::XPixels last, now;
        PumpUntil([&] {
            last = std::exchange(now, x.VisiblePixels(xid_));
            return !now.rgb.empty() && now == last;
        });
        ASSERT_FALSE(now.rgb.empty());
        const Drawn d = DrawnOf(now, hdlg_item(dlg_, kCheck), hdlg_item(dlg_, kSpin));
        EXPECT_EQ(d.box_right - d.box_left, d.box_bottom - d.box_top) << "a square";
        EXPECT_TRUE(d.mark_inside);
        seen.push_back(d);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_GE((seen[1].box_right - seen[1].box_left) * 5, (seen[0].box_right - seen[0].box_left) * 9);
    // The arrows' column holds the borders of the field and of the arrows, whose width grows by less.
    EXPECT_GE(seen[1].arrows * 2, seen[0].arrows * 3) << seen[0].arrows << " beside the smaller font";
}

} // namespace
