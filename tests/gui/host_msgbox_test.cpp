// The message box is modal, named by its title, and its nested loop serves other threads' sends.
#include <future>

#include "host_gui_fixture.h"

namespace {

using hosttest::HostGui;
using hosttest::Observer;

constexpr HwMsg kPing = HM_USER + 7;
HWIN g_owner_frame = 0;

// Answers whether the owner's frame is disabled, which it is while the box runs.
HwResult MsgBoxTestProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == kPing) return hwin_is_enabled(g_owner_frame) ? 1 : 2;
    return hwin_default_proc(win, msg, p1, p2);
}

// The top-level X window whose WM_NAME is `name`, searched from another connection.
Window FindByName(Display* d, Window w, const std::string& name) {
    char* n = nullptr;
    if (XFetchName(d, w, &n) && n) {
        bool match = name == n;
        XFree(n);
        if (match) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &kids, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindByName(d, kids[i], name);
        if (kids) XFree(kids);
    }
    return found;
}

class HostMsgBox : public HostGui {};

TEST_F(HostMsgBox, ItsModalLoopHandlesSendsUntilItIsClosed) {
    hwin_register_class("MsgBoxTestClient", MsgBoxTestProc, 0, 0);
    g_owner_frame = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS, "Owner", 0, 0, 0, 0, 0, 1, 1);
    HWIN client = hwin_create(g_owner_frame, "MsgBoxTestClient", "", HW_WS_VISIBLE, 0, 0, 0, 0, 0,
                              HW_ID_CLIENT, nullptr);
    hwin_set_pos(g_owner_frame, HWIN_TOP, 100, 100, 300, 120, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW);
    ASSERT_NE(ShownWindow(g_owner_frame), 0u);

    // Another thread finds the box by its title, sends to the owner's client, then closes the box.
    auto helper = std::async(std::launch::async, [client] {
        Observer o;
        Window box = 0;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hosttest::kPatience);
        while (!box && std::chrono::steady_clock::now() < end) {
            box = FindByName(o.display(), DefaultRootWindow(o.display()), "Box Title");
            if (!box) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        HwResult answer = box ? hwin_send(client, kPing, 0, 0) : 0;
        if (box) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = box;
            ev.xclient.message_type = XInternAtom(o.display(), "WM_PROTOCOLS", False);
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = static_cast<long>(XInternAtom(o.display(), "WM_DELETE_WINDOW", False));
            XSendEvent(o.display(), box, False, NoEventMask, &ev);
            XFlush(o.display());
        }
        return answer;
    });
    EXPECT_EQ(hwin_message_box(client, "Some text for the box.", "Box Title", HW_MB_OK), HW_MBID_OK);
    ASSERT_EQ(helper.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(helper.get(), 2) << "the send was not handled inside the box, or the owner was not disabled";
    EXPECT_TRUE(hwin_is_enabled(g_owner_frame));
    hwin_destroy(g_owner_frame);
}

} // namespace
