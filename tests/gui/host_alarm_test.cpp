// Alarms ring the server's bell with their kind's name, which any client can observe.
#include "host_gui_fixture.h"
// After gtest, which Xlib's macros would break.
#include <X11/XKBlib.h>

namespace {

using hosttest::HostGui;

class HostAlarm : public HostGui {};

TEST_F(HostAlarm, EachKindRingsABellNamedAfterIt) {
    Display* d = observer_.display();
    int opcode, event_base, error_base, major = XkbMajorVersion, minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(d, &opcode, &event_base, &error_base, &major, &minor));
    XkbSelectEvents(d, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(d, False);

    EXPECT_EQ(hwin_alarm(HW_ALARM_NOTE), 1);
    EXPECT_EQ(hwin_alarm(HW_ALARM_WARNING), 1);
    EXPECT_EQ(hwin_alarm(HW_ALARM_ERROR), 1);
    EXPECT_EQ(hwin_alarm(0), 0);

    std::vector<std::string> names;
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hosttest::kPatience);
    while (names.size() < 3 && std::chrono::steady_clock::now() < end) {
        if (!XPending(d)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type != event_base) continue;
        auto* xkb = reinterpret_cast<XkbEvent*>(&ev);
        if (xkb->any.xkb_type != XkbBellNotify) continue;
        char* name = xkb->bell.name ? XGetAtomName(d, xkb->bell.name) : nullptr;
        names.emplace_back(name ? name : "");
        if (name) XFree(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"note", "warning", "error"}));
}

} // namespace
