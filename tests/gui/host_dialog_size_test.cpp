// A dialog's size: fixed by its layout, or, with a sizing border, its layout's at the least and
// larger as the user sizes it, its controls where they were from its lower-left corner.
#include "host_dialog_fixture.h"

#include <X11/Xutil.h> // after gtest: X names a macro None

namespace {

using namespace dlgtest;

const HwDialogItem kItems[] = {
    {HW_CTL_STATIC, HW_ID_NONE, "Sized or not.", 8, 30, 120, 10, HW_WS_VISIBLE},
    {HW_CTL_PUSHBUTTON, 1, "~Ok", 8, 6, 50, 16, HW_WS_VISIBLE | HW_WS_TABSTOP | HW_BS_DEFAULT},
};
const HwDialogTemplate kFixed = {931, "Fixed size test", 50, 50, 140, 46, kFramed, std::size(kItems), kItems};
const HwDialogTemplate kSizable = {
    932,   "Sizable test", 50, 50, 140, 46, (kFramed & ~HW_DS_BORDER) | HW_DS_SIZEBORDER, std::size(kItems),
    kItems};

// Records HM_SIZE as well.
HwResult SizeRecordingProc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_SIZE) g_seen.push_back({hwin_id(dlg), msg, p1, p2});
    return RecordingProc(dlg, msg, p1, p2);
}

class HostDialogSize : public DialogGui {
  protected:
    // The least and the most size the window manager is told, and the size the window has.
    struct Hints {
        int min_w = 0, min_h = 0, max_w = 0, max_h = 0; // 0: none told
        int w = 0, h = 0;
    };
    Hints HintsOf(Window w) {
        Hints out;
        XSizeHints hints{};
        long supplied = 0;
        Display* d = observer_.display();
        if (XGetWMNormalHints(d, w, &hints, &supplied)) {
            if (hints.flags & PMinSize) out.min_w = hints.min_width, out.min_h = hints.min_height;
            if (hints.flags & PMaxSize) out.max_w = hints.max_width, out.max_h = hints.max_height;
        }
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, w, &a)) out.w = a.width, out.h = a.height;
        return out;
    }
};

TEST_F(HostDialogSize, ADialogKeepsItsLayoutsSize) {
    UseLayouts({&kFixed});
    HWIN dlg = hdlg_load(HWIN_DESKTOP, MakeOwner(), RecordingProc, 0, kFixed.id, nullptr);
    ASSERT_NE(dlg, 0u);
    const Window w = ShownWindow(dlg);
    ASSERT_NE(w, 0u);
    const Hints h = HintsOf(w);
    EXPECT_EQ(h.min_w, h.w);
    EXPECT_EQ(h.min_h, h.h);
    EXPECT_EQ(h.max_w, h.w) << "no larger either";
    EXPECT_EQ(h.max_h, h.h);
    hwin_destroy(dlg);
}

// Made larger, it tells its procedure the old and the new size; its button stays where it was
// from the lower-left corner, and a click there presses it.
TEST_F(HostDialogSize, ASizableDialogGrowsFromItsLayoutsSizeWithItsControlsInPlace) {
    UseLayouts({&kSizable});
    HWIN dlg = hdlg_load(HWIN_DESKTOP, MakeOwner(), SizeRecordingProc, 0, kSizable.id, nullptr);
    ASSERT_NE(dlg, 0u);
    const Window w = ShownWindow(dlg);
    ASSERT_NE(w, 0u);
    const Hints h = HintsOf(w);
    EXPECT_EQ(h.min_w, h.w) << "no smaller than it opened";
    EXPECT_EQ(h.min_h, h.h);
    EXPECT_TRUE(h.max_w == 0 || h.max_w > h.w) << "but larger";

    HwPos button0{};
    hwin_query_pos(hdlg_item(dlg, 1), &button0);
    g_seen.clear();
    const int cx = h.w + 80, cy = h.h + 60;
    ASSERT_EQ(XdoPumping("windowsize %w " + std::to_string(cx) + " " + std::to_string(cy), w), 0);
    ASSERT_TRUE(PumpUntil([&] { return !SeenOf(HM_SIZE).empty(); })) << "told of its new size";
    EXPECT_EQ(SeenOf(HM_SIZE),
              (std::vector<Seen>{{kSizable.id, HM_SIZE, static_cast<HwParam>(h.w | h.h << 16),
                                  static_cast<HwParam>(cx | cy << 16)}}));
    HwPos pos{}, button{};
    hwin_query_pos(dlg, &pos);
    hwin_query_pos(hdlg_item(dlg, 1), &button);
    EXPECT_EQ(pos.cx, cx);
    EXPECT_EQ(pos.cy, cy);
    EXPECT_EQ(button.x, button0.x);
    EXPECT_EQ(button.y, button0.y);
    EXPECT_EQ(HintsOf(w).min_w, h.w) << "its least size stays its layout's";

    ASSERT_EQ(Click(w, PointIn(hdlg_item(dlg, 1))), 0);
    EXPECT_TRUE(PumpUntil([&] { return !hwin_is_window(dlg); })) << "the button pressed where it shows";
    EXPECT_EQ(SeenOf(HM_COMMAND), (std::vector<Seen>{{kSizable.id, HM_COMMAND, 1, HW_CMDSRC_PUSHBUTTON}}));
}

} // namespace
