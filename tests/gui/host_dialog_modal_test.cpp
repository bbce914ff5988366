// Modal dialogs: the messages their procedure hears, the keys that end them, the owner's frame
// disabled while they run, other threads' sends served meanwhile, and the dismissal value.
#include "host_dialog_fixture.h"

namespace {

using namespace dlgtest;

// This id comes back as p1 of HM_INITDLG, because the entry is the first tab stop and so the
// control that gets the focus.
constexpr uint16_t kEntry = 901;
const HwDialogItem kItems[] = {
    {HW_CTL_STATIC, HW_ID_NONE, "Name:", 8, 40, 40, 10, HW_WS_VISIBLE},
    {HW_CTL_ENTRY, kEntry, "", 50, 40, 120, 12, HW_WS_VISIBLE | HW_WS_TABSTOP},
    {HW_CTL_PUSHBUTTON, 1, "~Ok", 8, 8, 50, 16, HW_WS_VISIBLE | HW_WS_TABSTOP | HW_BS_DEFAULT},
    {HW_CTL_PUSHBUTTON, 2, "Cancel", 64, 8, 50, 16, HW_WS_VISIBLE | HW_WS_TABSTOP},
};
const HwDialogTemplate kDialog = {900, "Modal test", 40, 60, 180, 60, kFramed, std::size(kItems), kItems};

const int kParam = 0; // only its address travels, as the creation parameter
// The address in the form in which HM_INITDLG carries it in p2, so a test can check that the very
// pointer given to hdlg_run arrived.
HwParam ParamValue() {
    return reinterpret_cast<HwParam>(&kParam);
}

class HostDialogModal : public DialogGui {
  protected:
    void SetUp() override {
        DialogGui::SetUp();
        UseLayouts({&kDialog});
    }
    // Runs the dialog while `drive` works its window from another thread.
    uint32_t RunDriven(HWIN owner, std::function<void(Window)> drive) {
        // Declared before the helper's future, because the helper polls it through a pointer and
        // must be done before it goes out of scope.
        std::atomic<bool> finished{false};
        // The helper has to start first: hdlg_run does not return until the dialog has ended.
        auto helper = DriveModal(kDialog.title, std::move(drive), &finished);
        uint32_t result =
            hdlg_run(HWIN_DESKTOP, owner, RecordingProc, 0, kDialog.id, const_cast<int*>(&kParam));
        // Set before get(), or the helper would go on polling until its patience ran out while
        // this thread waited for it.
        finished = true;
        EXPECT_TRUE(helper.get()) << "the dialog's window never showed";
        return result;
    }
};

TEST_F(HostDialogModal, EnterInTheEntryPressesTheDefaultButton) {
    HWIN owner = MakeOwner();
    uint32_t result = RunDriven(owner, [](Window) { Xdo("key Return"); });
    const std::vector<Seen> expected = {
        {kDialog.id, HM_INITDLG, kEntry, ParamValue()},
        {kDialog.id, HM_COMMAND, 1, HW_CMDSRC_PUSHBUTTON},
    };
    // The whole record is compared, so a stray notice or a second command would fail the test too.
    EXPECT_EQ(g_seen, expected);
    // Enter presses the button without moving the focus to it.
    EXPECT_EQ(g_focus_at_command, kEntry) << "the entry field should have had the focus";
    EXPECT_EQ(result, 1u);
}

TEST_F(HostDialogModal, EscapeAndTheManagersCloseRequestGiveCommandTwo) {
    struct Case {
        const char* what;
        std::function<void(Window)> drive;
        HwParam source;
    };
    // Both ways end in command 2 and so in the result 2; only the source in p2 tells them apart.
    const Case cases[] = {
        {"Escape", [](Window) { Xdo("key Escape"); }, HW_CMDSRC_ACCELERATOR},
        {"close request", [](Window w) { testsupport::XDisplay().SendDeleteRequest(w); }, HW_CMDSRC_OTHER},
    };
    HWIN owner = MakeOwner();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One owner serves both runs, but the record must start empty or the second run would also
        // show the first one's command.
        g_seen.clear();
        EXPECT_EQ(RunDriven(owner, c.drive), 2u);
        EXPECT_EQ(SeenOf(HM_COMMAND), (std::vector<Seen>{{kDialog.id, HM_COMMAND, 2, c.source}}));
    }
}

constexpr HwMsg kAskEnabled = HM_USER + 1;
// A window procedure is a plain function and cannot reach the fixture's members, so the frame is
// passed to it here.
HWIN g_owner_frame = 0;

HwResult OwnerProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    // Neither answer is 0, the value the test starts from: 0 means never handled, 1 enabled and 2
    // disabled.
    if (msg == kAskEnabled) return hwin_is_enabled(g_owner_frame) ? 1 : 2;
    return hwin_default_proc(win, msg, p1, p2);
}

TEST_F(HostDialogModal, OwnerIsDisabledWhileItRunsAndOtherThreadsAreServed) {
    HWIN owner = MakeOwner(OwnerProc);
    g_owner_frame = owner_frame_;
    Window owner_xid = hwin_x11_window(owner_frame_);
    // Atomic because the helper thread writes it and the test thread reads it.
    std::atomic<HwResult> answer{0};
    // The helper's send to the owner is answered from inside the dialog's loop; then it
    // dismisses the dialog with a value of its own.
    uint32_t result = RunDriven(owner, [&](Window) {
        answer = hwin_send(owner, kAskEnabled, 0, 0);
        // RecordingProc answers this message by dismissing with kGaveUp, which is then what
        // hdlg_run returns.
        hwin_send(g_dialog, kGiveUp, 0, 0);
    });
    EXPECT_EQ(answer, 2) << "the send was not handled while the dialog ran, or the owner was enabled";
    EXPECT_EQ(result, kGaveUp);
    EXPECT_TRUE(hwin_is_enabled(owner_frame_));
    EXPECT_FALSE(hwin_is_window(g_dialog)) << "hdlg_run destroys the dialog";
    EXPECT_EQ(hwin_query_focus(), owner);
    // The X server's focus changes asynchronously, so it is awaited with events being handled,
    // while the toolkit's own focus above is checked at once.
    EXPECT_TRUE(PumpUntil([&] {
        Window focus;
        int revert;
        XGetInputFocus(observer_.display(), &focus, &revert);
        return focus == owner_xid;
    })) << "the owner's window did not get the keyboard back";
}

} // namespace
