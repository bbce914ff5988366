// A frame that grows stays on its monitor's work area: with a 144-point font and the window at
// the screen's top right corner, a double click that brings the title bar back (and widens the
// frame for the title bar's buttons) moves the window in instead of over the edges.
#include <X11/Xatom.h>

#include <cstring>

#include "talmo_screen.h"

namespace {

using namespace talmoscreen;
using testsupport::kTalmo;
using testsupport::Painted;
using testsupport::WaitForWindow;

class TalmoGrowth : public OnAServer {};
INSTANTIATE_TEST_SUITE_P(Manager, TalmoGrowth, kManagers, ManagerName);

TEST_P(TalmoGrowth, ADoubleClickWithAHugeFontKeepsTheFrameOnTheScreen) {
    OPTIONSREC rec = testsupport::DefaultOptions();
    std::strcpy(rec.szFont, "144.DejaVu Sans");
    rec.fFrameControls = 0;
    // Far beyond the top right corner: the start brings the frame onto the monitor, at its edges.
    rec.wpFrame.x = 5000, rec.wpFrame.y = 5000, rec.wpFrame.cx = 100, rec.wpFrame.cy = 100;
    host.WriteProfile(rec);
    ChildProcess p(kTalmo, host.Opts(server.display()));
    auto w = WaitForWindow(x, p);
    ASSERT_TRUE(w) << p.Stderr();
    Painted(x, *w, false);
    auto inside = [&](const testsupport::XGeometry& g) {
        return g.x >= 0 && g.y >= 0 && g.x + g.width <= x.ScreenWidth() && g.y + g.height <= x.ScreenHeight();
    };
    auto bare = x.Geometry(*w);
    ASSERT_TRUE(bare);
    ASSERT_TRUE(inside(*bare)) << bare->x << "," << bare->y << " " << bare->width << "x" << bare->height;
    int area_top = 0;
    if (!manager) {
        // A panel of 40 pixels along the top, as a desktop names it, and the window just below.
        area_top = 40;
        long area[4] = {0, area_top, x.ScreenWidth(), x.ScreenHeight() - area_top};
        XChangeProperty(x.dpy(), DefaultRootWindow(x.dpy()), XInternAtom(x.dpy(), "_NET_WORKAREA", False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(area), 4);
        XSync(x.dpy(), False);
        ASSERT_EQ(Xdo(server.display(), "windowmove --sync " + std::to_string(*w) + " " +
                                            std::to_string(bare->x) + " " + std::to_string(area_top)),
                  0);
        ASSERT_TRUE(WaitFor([&] { return (bare = x.Geometry(*w)) && bare->y == area_top; }, 5s));
        std::this_thread::sleep_for(200ms); // the program has heard of the move
    }
    ASSERT_EQ(Xdo(server.display(), "mousemove --window " + std::to_string(*w) + " " +
                                        std::to_string(bare->width / 2) + " " +
                                        std::to_string(bare->height / 2) + " click --repeat 2 --delay 80 1"),
              0);
    std::optional<testsupport::XGeometry> g;
    ASSERT_TRUE(WaitFor([&] { return (g = x.Geometry(*w)) && g->height > bare->height; }, 5s))
        << "the title bar came back";
    std::this_thread::sleep_for(200ms); // a manager's answer to the new size is in
    g = x.Geometry(*w);
    ASSERT_TRUE(g);
    EXPECT_TRUE(inside(*g)) << g->x << "," << g->y << " " << g->width << "x" << g->height;
    EXPECT_GE(g->y, area_top) << "below the panel";
    EXPECT_TRUE(p.Running()) << p.Stderr();
}

} // namespace
