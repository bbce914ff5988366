// Frames on a real X server: placement from the host's lower-left origin, the reserved
// children, taking the title-bar row away and back, and what the client hears meanwhile.
#include <algorithm>
#include <climits>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "host_gui_fixture.h"
// clang-format off
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
// clang-format on

namespace {

using hosttest::HostGui;
using hosttest::Observer;
using hosttest::PumpUntil;

// The window procedure gets no pointer to the fixture, so it records into globals. They outlive a
// test and SetUp does not empty them: a test that compares a whole list has to clear it first.
std::vector<HwMsg> g_client_messages;
std::vector<HwParam> g_client_commands;

HwResult FrameTestClientProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_PAINT || msg == HM_SIZE || msg == HM_SHOW || msg == HM_CLOSE)
        g_client_messages.push_back(msg);
    // For a command, p1 is the command's number, so 0x101 posted to the frame shows up here as
    // 0x101.
    if (msg == HM_COMMAND) g_client_commands.push_back(p1);
    // Recorded messages are passed on as well: the procedure only listens, and what a close leads
    // to is left to the default handling.
    return hwin_default_proc(win, msg, p1, p2);
}

class HostFrame : public HostGui {
  protected:
    // The base comes first because it makes the queue. The frame starts with no size and is placed
    // only once the client exists, so the layout that comes with its first real size already
    // includes the client.
    void SetUp() override {
        HostGui::SetUp();
        // The size-redraw style matters to the test that expects a paint after each new size.
        hwin_register_class("FrameTestClient", FrameTestClientProc, HW_CS_SIZEREDRAW, 8);
        frame_ = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS | HW_FRAME_SIZEBORDER, "Frame test", 0, 0,
                                   0, 0, 0, 1, 1);
        client_ =
            hwin_create(frame_, "FrameTestClient", "", HW_WS_VISIBLE, 0, 0, 0, 0, 0, HW_ID_CLIENT, nullptr);
        ASSERT_NE(frame_, 0u);
        ASSERT_NE(client_, 0u);
        hwin_set_pos(frame_, kX, kY, kW, kH, HW_POS_SIZE | HW_POS_MOVE | HW_POS_SHOW);
        xid_ = ShownWindow(frame_);
        ASSERT_NE(xid_, 0u);
        screen_h_ = hwin_sysvalue(HW_SV_SCREEN_HEIGHT);
    }
    // The frame goes while its queue still exists; the base then pumps briefly and destroys the
    // queue.
    void TearDown() override {
        hwin_destroy(frame_);
        HostGui::TearDown();
    }
    // The frame's place as X has it, from the host's lower-left origin.
    Observer::Geometry Expected(int x, int y, int w, int h) const {
        // X counts down to the upper edge, the host up to the lower one. On a screen 1000 high, y
        // 200 with height 120 becomes 1000 - 200 - 120 = 680 in X.
        return {x, testsupport::FlipY(screen_h_, y, h), w, h};
    }
    // Polls instead of comparing once, since the server or a manager may carry out a request
    // later. False means the patience ran out.
    bool ReachesGeometry(const Observer::Geometry& g) {
        return PumpUntil([&] { return observer_.RootGeometry(xid_) == g; });
    }

    // The size is that of the whole frame, with borders and title-bar row, not that of the client.
    static constexpr int kX = 100, kY = 200, kW = 300, kH = 120;
    HWIN frame_ = 0, client_ = 0;
    Window xid_ = 0;
    int screen_h_ = 0;
};

TEST_F(HostFrame, AppearsWhereTheHostPutsItWithItsReservedChildren) {
    EXPECT_TRUE(ReachesGeometry(Expected(kX, kY, kW, kH)))
        << "at " << observer_.RootGeometry(xid_).x << "," << observer_.RootGeometry(xid_).y;
    HwPos pos;
    ASSERT_TRUE(hwin_query_pos(frame_, &pos));
    EXPECT_EQ(pos.x, kX);
    EXPECT_EQ(pos.y, kY);
    EXPECT_EQ(pos.cx, kW);
    EXPECT_EQ(pos.cy, kH);

    const int b = hwin_sysvalue(HW_SV_BORDER_WIDTH), t = hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
    struct Part {
        uint16_t id;
        int x, y, cx, cy;
    };
    // Places are relative to the frame's lower-left corner, and the parts must meet without gaps.
    // With b = 4 and t = 20, the menu starts at x 4, the title bar covers 24 to 276 and the button
    // starts at 276, all at y 96; the client covers y 4 to 96.
    const Part parts[] = {
        {HW_ID_SYSMENU, b, kH - b - t, t, t},
        {HW_ID_TITLEBAR, b + t, kH - b - t, kW - 2 * b - 2 * t, t},
        {HW_ID_MINBUTTON, kW - b - t, kH - b - t, t, t},
        {HW_ID_CLIENT, b, b, kW - 2 * b, kH - 2 * b - t},
    };
    for (const Part& p : parts) {
        HWIN child = hwin_child_by_id(frame_, p.id);
        ASSERT_NE(child, 0u) << std::hex << p.id;
        ASSERT_TRUE(hwin_query_pos(child, &pos));
        EXPECT_EQ((std::vector{pos.x, pos.y, pos.cx, pos.cy}), (std::vector{p.x, p.y, p.cx, p.cy}))
            << std::hex << p.id;
    }
    EXPECT_TRUE(hwin_is_visible(client_));
}

TEST_F(HostFrame, LosingAndRegainingTheTitleBarRowKeepsTheLowerEdge) {
    const int t = hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
    ASSERT_TRUE(ReachesGeometry(Expected(kX, kY, kW, kH)));
    for (uint16_t id : {HW_ID_SYSMENU, HW_ID_TITLEBAR, HW_ID_MINBUTTON})
        hwin_destroy(hwin_child_by_id(frame_, id));
    hwin_frame_update(frame_);
    // The same y with less height lowers only the upper edge. With t = 20 on a screen 1000 high,
    // X's y goes from 680 to 700 and the height from 120 to 100.
    hwin_set_pos(frame_, kX, kY, kW, kH - t, HW_POS_MOVE | HW_POS_SIZE | HW_POS_SHOW);
    EXPECT_TRUE(ReachesGeometry(Expected(kX, kY, kW, kH - t)));
    const Observer::Geometry bare = observer_.RootGeometry(xid_);
    // Converts what the server reports back to the host's origin, so the lower edge is checked on
    // the real window and not on the host's own record.
    EXPECT_EQ(testsupport::FlipY(screen_h_, bare.y, bare.h), kY) << "the lower edge stays";
    EXPECT_EQ(hwin_child_by_id(frame_, HW_ID_TITLEBAR), 0u);
    HwPos pos;
    hwin_query_pos(client_, &pos);
    // This is the same height as with the title bar: the frame lost exactly the row that the
    // client never had.
    EXPECT_EQ(pos.cy, kH - t - 2 * hwin_sysvalue(HW_SV_BORDER_WIDTH)); // the client fills what is left

    // The three controls were destroyed, not hidden, so they have to be created again, title
    // included, before the frame grows back.
    ASSERT_TRUE(hwin_frame_create_controls(frame_, HW_FRAME_CONTROLS, 1, "Frame test"));
    hwin_frame_update(frame_);
    hwin_set_pos(frame_, kX, kY, kW, kH, HW_POS_MOVE | HW_POS_SIZE | HW_POS_SHOW);
    EXPECT_TRUE(ReachesGeometry(Expected(kX, kY, kW, kH)));
    for (uint16_t id : {HW_ID_SYSMENU, HW_ID_TITLEBAR, HW_ID_MINBUTTON})
        EXPECT_NE(hwin_child_by_id(frame_, id), 0u) << std::hex << id;
}

TEST_F(HostFrame, ASizeRedrawClientHearsTheNewSizeThenRepaints) {
    // The messages of the first showing must be over before the list is cleared, or a late one
    // would be taken for an answer to the resize.
    ASSERT_TRUE(PumpUntil([] { return !g_client_messages.empty() && g_client_messages.back() == HM_PAINT; }));
    g_client_messages.clear();
    hwin_set_pos(frame_, 0, 0, kW + 40, kH + 20, HW_POS_SIZE);
    static const HwMsg kExpected[] = {HM_SIZE, HM_PAINT};
    ASSERT_TRUE(PumpUntil([] { return g_client_messages.size() >= std::size(kExpected); }));
    // Pumps on after the first two messages, so that an unwanted later one is caught too.
    hwin_pump(0.1);
    // FLTK may paint more than once (its back buffer is remade on growth): repeats are folded.
    std::vector<HwMsg> seen = g_client_messages;
    // Only neighbouring repeats are folded: size, paint, paint becomes size, paint, while size,
    // paint, size stays three long and fails.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(seen, std::vector<HwMsg>(std::begin(kExpected), std::end(kExpected)));
}

// Minimized (here without a manager) or hidden, the frame keeps its X window, unmapped; shown,
// the same window is mapped again. The host's visibility test follows.
TEST_F(HostFrame, MinimizedOrHiddenFramesHideTheirClients) {
    struct Case {
        const char* what;
        std::function<void()> away;
    };
    const Case cases[] = {
        {"minimized", [&] { hwin_set_pos(frame_, 0, 0, 0, 0, HW_POS_MINIMIZE); }},
        {"hidden", [&] { hwin_show(frame_, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.away();
        // The client itself was not hidden; its visibility follows the frame. The host must answer
        // this at once, while the X state below may take a while.
        EXPECT_FALSE(hwin_is_visible(client_));
        // The map state is optional, and an empty one never equals IsUnmapped, so a destroyed
        // window does not pass as an unmapped one; it is printed as -1.
        EXPECT_TRUE(PumpUntil([&] { return observer_.MapState(xid_) == IsUnmapped; }))
            << observer_.MapState(xid_).value_or(-1);
        EXPECT_EQ(hwin_x11_window(frame_), xid_) << "the same X window";
        HwPos pos;
        hwin_query_pos(frame_, &pos);
        EXPECT_EQ((pos.flags & HW_POS_MINIMIZE) != 0, std::string(c.what) == "minimized");

        hwin_show(frame_, 1); // showing brings a minimized frame back
        EXPECT_TRUE(hwin_is_visible(client_));
        EXPECT_TRUE(PumpUntil([&] { return observer_.Viewable(xid_); }));
        EXPECT_TRUE(ReachesGeometry(Expected(kX, kY, kW, kH))) << "where it was";
    }

    // Visibility passes downwards only: hiding the child leaves its frame visible.
    hwin_show(client_, 0);
    EXPECT_FALSE(hwin_is_visible(client_));
    EXPECT_TRUE(hwin_is_visible(frame_));
}

TEST_F(HostFrame, TheSystemMenuKeepsStandardAndProgramItems) {
    HWIN menu = hwin_child_by_id(frame_, HW_ID_SYSMENU);
    // The count is measured, not assumed, so the test holds whatever the number of standard items.
    const int standard = hwin_menu_item_count(menu);
    // An item without text is a separator and takes up an index. With 5 standard items it is at 5,
    // the program's item at 6, and 7 is past the end, which answers -1.
    ASSERT_TRUE(hwin_menu_append(menu, nullptr, 0));
    ASSERT_TRUE(hwin_menu_append(menu, "~Options...", 0x101));
    ASSERT_EQ(hwin_menu_item_count(menu), standard + 2);
    char text[64];
    EXPECT_EQ(hwin_menu_item(menu, standard, text, sizeof text), 0);
    EXPECT_STREQ(text, ""); // the separator
    EXPECT_EQ(hwin_menu_item(menu, standard + 1, text, sizeof text), 0x101);
    EXPECT_STREQ(text, "~Options...");
    EXPECT_EQ(hwin_menu_item(menu, standard + 2, text, sizeof text), -1);
    bool has_close = false;
    for (int i = 0; i < standard; ++i) {
        hwin_menu_item(menu, i, text, sizeof text);
        has_close = has_close || std::string(text) == "~Close";
    }
    EXPECT_TRUE(has_close);
}

// Close from the system menu and program commands travel through the frame to the client.
TEST_F(HostFrame, SystemCloseAndCommandsReachTheClientAndCloseEndsTheLoop) {
    g_client_messages.clear();
    g_client_commands.clear();
    // The command is posted before the close because the close ends the loop, and a later command
    // might not be handled.
    hwin_post(frame_, HM_COMMAND, 0x101, HW_CMDSRC_MENU);
    hwin_post(frame_, HM_SYSCOMMAND, HW_SC_CLOSE, 0);
    // The condition never holds, so the wait can end only with the loop itself, reported as -1, or
    // when the patience runs out.
    int outcome = hwin_pump_until([](void*) { return 0; }, nullptr, hosttest::kPatience);
    EXPECT_EQ(outcome, -1) << "the loop did not end";
    EXPECT_EQ(g_client_commands, std::vector<HwParam>{0x101});
    std::vector<HwMsg> closes;
    for (HwMsg m : g_client_messages)
        if (m == HM_CLOSE) closes.push_back(m);
    EXPECT_EQ(closes, std::vector<HwMsg>{HM_CLOSE});
}

// Whatever a program asks for, the frame's X window stays within X's 16-bit coordinates, the
// host reports what X has, and nothing overflows on the way.
TEST_F(HostFrame, ExtremeGeometryStaysWithinWhatXCarries) {
    struct Case {
        int32_t x, y, cx, cy;
    };
    // The first two rows make sums such as x + cx overflow 32 bits, the third asks for a zero and
    // a negative size, and the last has values that fit 32 bits but not 16, beside a height of
    // just 5.
    const Case cases[] = {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
                          {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
                          {INT32_MAX, INT32_MIN, 0, -1},
                          {-40000, 40000, 70000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.cx) + "x" +
                     std::to_string(c.cy));
        hwin_set_pos(frame_, c.x, c.y, c.cx, c.cy, HW_POS_MOVE | HW_POS_SIZE);
        // The request cannot be met as given, so X is compared with the place the host reports,
        // not with the one asked for.
        HwPos pos{};
        ASSERT_TRUE(hwin_query_pos(frame_, &pos));
        Observer::Geometry g{};
        EXPECT_TRUE(PumpUntil([&] {
            return (g = observer_.RootGeometry(xid_)) == Expected(pos.x, pos.y, pos.cx, pos.cy);
        })) << "X has "
            << g.w << "x" << g.h << " at " << g.x << "," << g.y;
        for (int v : {g.x, g.y})
            EXPECT_TRUE(v >= SHRT_MIN && v <= SHRT_MAX) << v;
        // X does not allow a window of zero width or height, hence the lower limit of 1.
        for (int v : {g.w, g.h})
            EXPECT_TRUE(v >= 1 && v <= SHRT_MAX) << v;
    }
}

// The user cannot size a frame below its least size: the manager is told it in the size hints,
// and the host's own drag (no manager) stops there.
TEST_F(HostFrame, TheUserCannotSizeItBelowItsLeastSize) {
    ASSERT_TRUE(hwin_frame_set_min_text(frame_, 10, 1));
    int32_t minW = 0, minH = 0;
    ASSERT_TRUE(hwin_frame_query_min(frame_, &minW, &minH));
    // The least size must be below the present one, or the drag would have nothing to shrink.
    EXPECT_LT(minW, kW);
    EXPECT_LT(minH, kH);
    XSizeHints hints{};
    long supplied = 0;
    // The hint fields mean something only when PMinSize is set, so the flag is tested before the
    // numbers.
    EXPECT_TRUE(PumpUntil([&] {
        return XGetWMNormalHints(observer_.display(), xid_, &hints, &supplied) && (hints.flags & PMinSize) &&
               hints.min_width == minW && hints.min_height == minH;
    })) << hints.min_width
        << "x" << hints.min_height;

    // From the lower right corner far up and left, with the button held.
    const Observer::Geometry g = observer_.RootGeometry(xid_);
    // The press is 2 pixels inside the lower right corner, on the sizing border. For a 300 by 120
    // frame the pointer goes from (298,118) to (5,5), which would leave 7 by 7 without a limit.
    const std::string cmd = "xdotool mousemove " + std::to_string(g.x + g.w - 2) + " " +
                            std::to_string(g.y + g.h - 2) + " mousedown 1 mousemove " +
                            std::to_string(g.x + 5) + " " + std::to_string(g.y + 5) + " sleep 0.2 mouseup 1";
    // The command blocks until xdotool is done, so it runs on another thread while this one pumps
    // and lets the host follow the drag.
    auto drag = std::async(std::launch::async, [&] { return std::system(cmd.c_str()); });
    PumpUntil([&] { return drag.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    ASSERT_EQ(drag.get(), 0) << "xdotool is needed";
    Observer::Geometry now{};
    EXPECT_TRUE(PumpUntil([&] {
        now = observer_.RootGeometry(xid_);
        return now.w == minW && now.h == minH;
    })) << now.w
        << "x" << now.h;
    // In the host's coordinates the lower edge moves here, so y must change along with the height
    // to keep the upper edge in place.
    EXPECT_EQ(now.x, g.x) << "the upper left corner stays";
    EXPECT_EQ(now.y, g.y);

    // Without the title-bar row the least size loses just that row's height.
    for (uint16_t id : {HW_ID_SYSMENU, HW_ID_TITLEBAR, HW_ID_MINBUTTON})
        hwin_destroy(hwin_child_by_id(frame_, id));
    hwin_frame_update(frame_);
    int32_t bareW = 0, bareH = 0;
    ASSERT_TRUE(hwin_frame_query_min(frame_, &bareW, &bareH));
    EXPECT_EQ(bareH, minH - hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT));
    // The width may shrink or stay, depending on whether the title-bar row was what set it.
    EXPECT_LE(bareW, minW);
}

// The monitors the host reports are RandR's, in the host's lower-left coordinates; the whole
// screen when there is just the one output.
TEST_F(HostFrame, MonitorsComeFromRandR) {
    Display* d = observer_.display();
    const Window root = DefaultRootWindow(d);
    const int sw = observer_.ScreenWidth(), sh = observer_.ScreenHeight();
    HwRect rects[4]{};
    // The test needs a server with a single monitor; the later counts build on that.
    ASSERT_EQ(hwin_query_monitors(rects, 4), 1);
    EXPECT_EQ((std::vector{rects[0].left, rects[0].bottom, rects[0].right, rects[0].top}),
              (std::vector{0, 0, sw, sh}));

    // Two monitors of the test's own: the output's, at the top left, and one at the lower right.
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    ASSERT_TRUE(res && res->noutput > 0);
    XRRMonitorInfo* m = XRRAllocateMonitor(d, 1);
    const Atom names[] = {XInternAtom(d, "TALMO-TEST-A", False), XInternAtom(d, "TALMO-TEST-B", False)};
    // One structure with room for one output serves both monitors; the second is set with no
    // outputs, so the stored one is ignored.
    auto set = [&](Atom name, int x, int y, int w, int h, int outputs) {
        m->name = name, m->x = x, m->y = y, m->width = w, m->height = h;
        m->mwidth = w / 4, m->mheight = h / 4, m->noutput = outputs;
        XRRSetMonitor(d, root, m);
    };
    // A monitor that claims the output takes the place of the automatic one, which is why 2 are
    // expected below and not 3.
    m->outputs[0] = res->outputs[0];
    set(names[0], 0, 0, 400, 300, 1);
    set(names[1], 600, sh - 200, 300, 200, 0);
    // The host asks over its own connection, so the server must have handled these requests first.
    XSync(d, False);
    const int n = hwin_query_monitors(rects, 4);
    // The monitors are removed before anything is asserted: a failed assertion returns at once and
    // would leave them on the server for later tests.
    for (Atom a : names)
        XRRDeleteMonitor(d, root, a);
    XSync(d, False);
    XFree(m);
    XRRFreeScreenResources(res);
    ASSERT_EQ(n, 2);
    std::vector<std::vector<int32_t>> got;
    for (int i = 0; i < n; i++)
        got.push_back({rects[i].left, rects[i].bottom, rects[i].right, rects[i].top});
    // The order of the monitors is not part of what is tested, so they are sorted.
    std::sort(got.begin(), got.end());
    // On a screen 768 high, the first monitor spans 468 to 768 from the bottom, and the second, at
    // X's y 568 with height 200, spans 0 to 200.
    EXPECT_EQ(got, (std::vector<std::vector<int32_t>>{{0, sh - 300, 400, sh}, {600, 0, 900, 200}}));
    EXPECT_EQ(hwin_query_monitors(rects, 4), 1) << "back to the one output";
}

} // namespace
