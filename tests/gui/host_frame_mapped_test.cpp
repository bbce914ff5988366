// Acting once a frame's window is mapped: at the server's map notice, not at the next look of
// a timer, and once only; a frame that is not shown ends the wait without the action.
#include "host_gui_fixture.h"

#include "win_frame_mapped.h"

namespace {

using hosttest::HostGui;
using hosttest::PumpUntil;

struct Calls {
    int action = 0, finished = 0;
    bool finished_first = false;
};
Calls g_calls;

void Act(HWIN) {
    g_calls.finished_first = g_calls.finished > 0;
    ++g_calls.action;
}
void Finish(HWIN) {
    ++g_calls.finished;
}

class FrameMapped : public HostGui {};

TEST_F(FrameMapped, ActsAtTheMapOnceOrEndsWithoutActing) {
    struct Case {
        const char* what;
        bool shown_before; // the window is mapped when the wait starts
        bool shown_after;  // shown once the wait has started
        double first_delay, interval;
        bool acts;
    };
    // First looks and give-ups far beyond the patience: only the map notice can be in time.
    const Case cases[] = {
        {"shown while waiting", false, true, 60.0, 60.0, true},
        {"mapped already", true, false, 0.0, 60.0, true},
        {"never shown", false, false, 0.0, 60.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWIN frame =
            hwin_frame_create(HWIN_DESKTOP, HW_FRAME_SIZEBORDER, "Mapped test", 0, 0, 0, 200, 100, 1, 0);
        ASSERT_NE(frame, 0u);
        if (c.shown_before) {
            hwin_show(frame, 1);
            ShownWindow(frame);
        }
        g_calls = {};
        winsys::frame_after_mapped(frame, c.first_delay, c.interval, 1, Act, Finish);
        if (c.shown_after) hwin_show(frame, 1);
        EXPECT_TRUE(PumpUntil([] { return g_calls.finished > 0; })) << "the wait did not end";
        hwin_pump(0.3); // nothing more comes
        EXPECT_EQ(g_calls.action, c.acts ? 1 : 0);
        EXPECT_EQ(g_calls.finished, 1);
        if (c.acts) {
            EXPECT_TRUE(g_calls.finished_first);
        }
        hwin_destroy(frame);
    }
}

} // namespace
