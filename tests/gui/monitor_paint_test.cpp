// The client window is drawn again when what it shows changes, and only then: the X server's
// damage reports tell every drawing into the frame's window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htesting.h"
#include "monitor_session.h"
#include "x_display.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

namespace {

using namespace std::chrono_literals;
using testsupport::FixtureHost;
using testsupport::MonitorSession;

// Every drawing into one window, as the X server reports it to the test's own connection.
class DamageWatch {
  public:
    DamageWatch(Display* dpy, Window w) : dpy_(dpy) {
        int error;
        ok_ = XDamageQueryExtension(dpy, &event_, &error);
        if (ok_) damage_ = XDamageCreate(dpy, w, XDamageReportNonEmpty);
        Reset();
    }
    ~DamageWatch() {
        if (ok_) XDamageDestroy(dpy_, damage_);
        XSync(dpy_, False);
    }
    bool ok() const { return ok_; }
    // Forgets what was drawn so far.
    void Reset() {
        if (ok_) XDamageSubtract(dpy_, damage_, None, None);
        Drawn();
        drawn_ = false;
    }
    // Whether anything was drawn since the last Reset.
    bool Drawn() {
        XSync(dpy_, False);
        XEvent e;
        while (XCheckTypedEvent(dpy_, event_ + XDamageNotify, &e))
            drawn_ = true;
        return drawn_;
    }

  private:
    Display* dpy_;
    bool ok_ = false;
    int event_ = 0;
    Damage damage_ = 0;
    bool drawn_ = false;
};

// The pixels of the whole window.
std::vector<unsigned long> Pixels(Display* dpy, Window w, const XWindowAttributes& a) {
    std::vector<unsigned long> px;
    auto destroy = [](XImage* image) { XDestroyImage(image); };
    std::unique_ptr<XImage, decltype(destroy)> im(
        XGetImage(dpy, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap), destroy);
    if (!im) return px;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            px.push_back(XGetPixel(im.get(), x, y));
    return px;
}

class Painting : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "these tests need an X display";
        ASSERT_TRUE(s.started());
        s.data()->pOptions->ulInterval.Set(100);
        ASSERT_TRUE(s.Pump([&] { return s.data()->pDisplay->szLine1[0] != 0; }, 5s));
        xid = hwin_x11_window(s.frame());
        ASSERT_NE(xid, 0u);
        s.Pump([] { return false; }, 300ms); // the first paints are over
    }
    // Runs the program for a while and tells whether it drew into its window meanwhile.
    bool DrawnWithin(DamageWatch& watch, std::chrono::milliseconds time, bool stop_when_drawn) {
        return s.Pump([&] { return stop_when_drawn && watch.Drawn(); }, time) || watch.Drawn();
    }
    testsupport::XDisplay x;
    FixtureHost host{"S:\\"}; // the swap drive's figures alone: no real folder's free space moves
    MonitorSession s;
    Window xid = 0;
};

TEST_F(Painting, OnlyWhatChangesTheLinesIsDrawn) {
    {
        DamageWatch watch(x.dpy(), xid);
        ASSERT_TRUE(watch.ok()) << "the X server has no DAMAGE extension";
        // About ten cycles of 100 ms with the same figures.
        EXPECT_FALSE(DrawnWithin(watch, 1000ms, false)) << "drawn again with the same figures";
    }
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"swap figures", [this] { host.SetMeminfo(1024 * 1024, 256 * 1024); }},
        // A page that changes a setting posts its refresh.
        {"unit",
         [this] {
             s.data()->pOptions->usSwapUnit = UNIT_SWAP_KILOBYTES;
             hwin_post(s.client(), UM_REFRESH, 0, 0);
         }},
        {"drives line", [this] { s.data()->pOptions->flDrives.Set(1u << 2); }}, // C:
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XWindowAttributes a{};
        ASSERT_TRUE(XGetWindowAttributes(x.dpy(), xid, &a));
        const std::vector<unsigned long> before = Pixels(x.dpy(), xid, a);
        DamageWatch watch(x.dpy(), xid);
        c.act();
        EXPECT_TRUE(DrawnWithin(watch, 5000ms, true)) << "the change is not drawn";
        s.Pump([] { return false; }, 200ms);
        EXPECT_NE(Pixels(x.dpy(), xid, a), before) << "the window shows what it showed before";
    }
}

TEST_F(Painting, ExposuresResizesAndFontChangesStillPaint) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool same_pixels; // the window shows exactly what it showed before
    };
    const Case cases[] = {
        {"exposure",
         [this] {
             XClearArea(x.dpy(), xid, 0, 0, 0, 0, True);
             XFlush(x.dpy());
         },
         true},
        {"resize",
         [this] {
             HwPos pos{};
             hwin_query_pos(s.frame(), &pos);
             hwin_set_pos(s.frame(), pos.x, pos.y, pos.cx + 20, pos.cy + 10, HW_POS_SIZE);
         },
         false},
        {"font", [this] { hwin_set_attr(s.client(), HW_ATTR_FONT, "14.DejaVu Sans", 15); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.Pump([] { return false; }, 300ms);
        XWindowAttributes a{};
        ASSERT_TRUE(XGetWindowAttributes(x.dpy(), xid, &a));
        const std::vector<unsigned long> before = Pixels(x.dpy(), xid, a);
        DamageWatch watch(x.dpy(), xid);
        ASSERT_TRUE(watch.ok());
        c.act();
        EXPECT_TRUE(DrawnWithin(watch, 5000ms, true)) << "not drawn again";
        s.Pump([] { return false; }, 200ms);
        if (c.same_pixels) {
            EXPECT_EQ(Pixels(x.dpy(), xid, a), before) << "the figures did not come back";
        }
    }
}

} // namespace
