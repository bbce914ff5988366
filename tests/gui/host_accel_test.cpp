// The frame's accelerator table: Ctrl+s and Ctrl+S give the command, a plain s does not.
#include <cstdlib>

#include "host_gui_fixture.h"

namespace {

using hosttest::HostGui;
using hosttest::PumpUntil;

constexpr uint16_t kSave = 0x123;
// Both entries carry the same command, so the recorded commands show how many keys matched, not
// which entry did.
const HwAccel kAccel[] = {{HW_AF_CHAR | HW_AF_CONTROL, 's', kSave}, {HW_AF_CHAR | HW_AF_CONTROL, 'S', kSave}};
// The 7 is the id the frame is created with below; the 2 is the length of kAccel and has to change
// with it.
const HwAccelTable kTables[] = {{7, 2, kAccel}};

struct Command {
    HwParam command, source;
    bool operator==(const Command&) const = default;
};
// Filled by the window procedure, which gets no pointer to the test, and emptied just before the
// keys are sent.
std::vector<Command> g_commands;

HwResult AccelTestClientProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_COMMAND) g_commands.push_back({p1, p2});
    return hwin_default_proc(win, msg, p1, p2);
}

class HostAccel : public HostGui {};

TEST_F(HostAccel, CtrlWithEitherCaseOfTheCharacterPostsTheCommand) {
    HwResources res{};
    res.accels = kTables;
    res.accel_count = 1;
    // Kept to be put back at the end: res is a local, and the installed pointer must not outlive
    // it.
    const HwResources* before = hwin_program_resources();
    hwin_set_program_resources(&res);
    hwin_register_class("AccelTestClient", AccelTestClientProc, 0, 0);
    HWIN frame =
        hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS | HW_FRAME_ACCELTABLE, "Keys", 0, 0, 0, 0, 0, 1, 7);
    HWIN client =
        hwin_create(frame, "AccelTestClient", "", HW_WS_VISIBLE, 0, 0, 0, 0, 0, HW_ID_CLIENT, nullptr);
    ASSERT_NE(client, 0u);
    hwin_set_pos(frame, 300, 300, 200, 100, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW | HW_POS_ACTIVATE);
    Window xid = ShownWindow(frame);
    ASSERT_NE(xid, 0u);
    hwin_set_focus(frame);
    // xdotool is given no window, so its keys go to whichever one has the X focus; sent earlier,
    // they could miss the frame.
    ASSERT_TRUE(PumpUntil([&] {
        Window focus;
        int revert;
        XGetInputFocus(observer_.display(), &focus, &revert);
        return focus == xid;
    }));
    g_commands.clear();
    // The plain s goes first: had it posted a command, it would be there before the others.
    ASSERT_EQ(std::system("xdotool key s ctrl+s ctrl+S"), 0) << "xdotool is needed";
    EXPECT_TRUE(PumpUntil([] { return g_commands.size() >= 2; }));
    // The wait above ends at the second command; this extra time lets a surplus third one arrive
    // and fail the exact comparison.
    hwin_pump(0.1);
    EXPECT_EQ(g_commands,
              (std::vector<Command>{{kSave, HW_CMDSRC_ACCELERATOR}, {kSave, HW_CMDSRC_ACCELERATOR}}));
    hwin_destroy(frame);
    hwin_set_program_resources(before);
}

} // namespace
