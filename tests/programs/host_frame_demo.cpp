// A frame with its controls and a painting client, for tests that need a separate process.
// Prints "window <X id>" once the frame is shown; ends with 0 when its loop ends.
#include <cstdio>

#include "host/hwin.h"
#include "htesting.h"

namespace {

HwResult DemoClientProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_PAINT) {
        HwRect rc;
        HDRAW draw = hwin_begin_paint(win, &rc);
        hwin_erase(draw, &rc);
        hwin_draw_text(draw, 6, 6, "Paging space 512 MB, free 420 MB", -1);
        hwin_end_paint(draw);
        return 0;
    }
    return hwin_default_proc(win, msg, p1, p2);
}

} // namespace

int main() {
    char why[256] = "";
    if (!hwin_open_display(why, sizeof why)) {
        std::fprintf(stderr, "talmo: %s\n", why);
        return 2;
    }
    HQUEUE queue = hwin_queue_create();
    hwin_register_class("DemoClient", DemoClientProc, HW_CS_SIZEREDRAW, 8);
    const uint32_t flags = HW_FRAME_CONTROLS | HW_FRAME_SIZEBORDER;
    HWIN frame = hwin_frame_create(HWIN_DESKTOP, flags, "Talmo demo", 0, 0, 0, 0, 0, 1, 1);
    HWIN client = hwin_create(frame, "DemoClient", "", HW_WS_VISIBLE, 0, 0, 0, 0, 0, HW_ID_CLIENT, nullptr);
    if (!frame || !client) return 3;
    hwin_set_pos(frame, 80, 300, 360, 5 * hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT),
                 HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW | HW_POS_ACTIVATE);
    hwin_pump(0.05);
    std::printf("window %lu\n", hwin_x11_window(frame));
    std::fflush(stdout);

    HwMessage m;
    while (hwin_get_message(&m))
        hwin_dispatch(&m);
    hwin_destroy(frame);
    hwin_queue_destroy(queue);
    return 0;
}
