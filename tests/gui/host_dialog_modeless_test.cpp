// A modeless dialog: loading returns at once, the window is a dialog above its owner with its
// title as X name and no task-bar entry, and a command dismisses and then destroys it.
#include "host_dialog_fixture.h"

namespace {

using namespace dlgtest;

const HwDialogItem kItems[] = {
    {HW_CTL_STATIC, HW_ID_NONE, "Nothing modal here.", 8, 30, 120, 10, HW_WS_VISIBLE},
    {HW_CTL_PUSHBUTTON, 1, "~Ok", 8, 6, 50, 16, HW_WS_VISIBLE | HW_WS_TABSTOP | HW_BS_DEFAULT},
};
const HwDialogTemplate kDialog = {930, "Modeless test", 50, 50, 140, 46, kFramed, std::size(kItems), kItems};

Window TransientFor(Display* d, Window w) {
    Window owner = 0;
    return XGetTransientForHint(d, w, &owner) ? owner : 0;
}

class HostDialogModeless : public DialogGui {};

TEST_F(HostDialogModeless, ItRunsBesideItsOwnerUntilACommandEndsIt) {
    UseLayouts({&kDialog});
    HWIN owner = MakeOwner();
    const int param = 7;
    HWIN dlg = hdlg_load(HWIN_DESKTOP, owner, RecordingProc, 0, kDialog.id, const_cast<int*>(&param));
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(g_seen, (std::vector<Seen>{{kDialog.id, HM_INITDLG, 1, reinterpret_cast<HwParam>(&param)}}));
    EXPECT_TRUE(hwin_is_enabled(owner_frame_)) << "only a modal dialog disables its owner";

    Window w = ShownWindow(dlg);
    ASSERT_NE(w, 0u);
    Display* d = observer_.display();
    EXPECT_EQ(observer_.Utf8(w, "_NET_WM_NAME"), kDialog.title);
    EXPECT_TRUE(PumpUntil([&] { return TransientFor(d, w) == hwin_x11_window(owner_frame_); }));
    EXPECT_TRUE(
        PumpUntil([&] { return observer_.HasAtom(w, "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"); }));

    ASSERT_EQ(Click(w, PointIn(hdlg_item(dlg, 1))), 0);
    EXPECT_TRUE(PumpUntil([&] { return !hwin_is_window(dlg); })) << "dismissed, the dialog should go";
    EXPECT_EQ(SeenOf(HM_COMMAND), (std::vector<Seen>{{kDialog.id, HM_COMMAND, 1, HW_CMDSRC_PUSHBUTTON}}));
}

} // namespace
