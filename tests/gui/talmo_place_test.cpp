// The program's frame at start, as the X server has it: a stored size below the least one
// raised, positions off every monitor brought onto the nearest, oversized records bounded.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <functional>
#include <thread>

#include "talmo_child.h"
#include "x_server.h"
// clang-format off
#include <X11/extensions/Xrandr.h>
// clang-format on

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::kTalmo;
using testsupport::ProgramHost;
using testsupport::WaitFor;
using testsupport::XDisplay;
using testsupport::XGeometry;

OPTIONSREC Stored(int32_t x, int32_t y, int32_t cx, int32_t cy) {
    OPTIONSREC rec = testsupport::DefaultOptions();
    rec.wpFrame.x = x, rec.wpFrame.y = y, rec.wpFrame.cx = cx, rec.wpFrame.cy = cy;
    return rec;
}

// The record in a TALMO.INI as the program writes it ("OPTIONS = " and hexadecimal bytes).
std::optional<OPTIONSREC> SavedRecord(const std::string& text) {
    size_t at = text.find("OPTIONS = ");
    if (at == std::string::npos) return std::nullopt;
    std::string hex;
    for (at += 10; at < text.size() && text[at] != '\n'; at++)
        if (std::isxdigit(static_cast<unsigned char>(text[at]))) hex += text[at];
    if (hex.size() != 2 * OPTIONSREC_SIZE) return std::nullopt;
    OPTIONSREC rec;
    auto* bytes = reinterpret_cast<unsigned char*>(&rec);
    for (size_t i = 0; i < OPTIONSREC_SIZE; i++)
        bytes[i] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return rec;
}

class TalmoPlace : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "these tests need an X display"; }
    // The program's window once drawn, and its geometry once `settled` holds for it (a frame
    // that starts without its controls is shown once before it is placed).
    std::optional<XGeometry> Start(ChildProcess& p,
                                   const std::function<bool(const XGeometry&)>& settled = nullptr) {
        auto w = testsupport::WaitForWindow(x, p);
        if (!w) return std::nullopt;
        window = *w;
        std::optional<XGeometry> g;
        if (settled) WaitFor([&] { return (g = x.Geometry(*w)) && settled(*g); }, 5s);
        pixels = testsupport::Painted(x, *w, false);
        return x.Geometry(*w);
    }
    bool WhollyOn(const XGeometry& g, int left, int top, int right, int bottom) {
        return g.x >= left && g.y >= top && g.x + g.width <= right && g.y + g.height <= bottom;
    }
    XDisplay x;
    Window window = 0;
    testsupport::XPixels pixels;
};

// A frame stored at 9 x 1 pixels comes up at the least size: with its controls the title bar
// (both buttons, some title) above a line; without them the same less the title bar. The
// record keeps what was saved until Ctrl+S saves the size the frame has.
TEST_F(TalmoPlace, AStoredSizeBelowTheLeastIsRaisedAndTheNextSaveKeepsIt) {
    XGeometry withControls{}, bare{};
    int titleRows = 0;
    for (bool controls : {true, false}) {
        SCOPED_TRACE(controls ? "with controls" : "without controls");
        ProgramHost host;
        OPTIONSREC rec = Stored(50, 300, 9, 1);
        rec.fFrameControls = controls ? 1 : 0;
        host.WriteProfile(rec);
        const std::string written = host.Profile();
        ChildProcess p(kTalmo, host.Opts());
        auto g =
            Start(p, [&](const XGeometry& at) { return at.x == 50 && x.HostY(at) == 300 && at.width > 9; });
        ASSERT_TRUE(g) << p.Stderr();
        EXPECT_EQ(g->x, 50);
        EXPECT_EQ(x.HostY(*g), 300) << "the lower edge stays";
        if (controls) {
            titleRows = testsupport::TitleBarRows(pixels);
            ASSERT_GT(titleRows, 0);
            EXPECT_GT(g->width, 3 * titleRows) << "two square buttons and some title";
            EXPECT_GT(g->height, titleRows + 2 * testsupport::TitleBarTop(pixels)) << "and a line below";
            withControls = *g;
        } else {
            EXPECT_EQ(testsupport::TitleBarRows(pixels), 0);
            bare = *g;
        }
        EXPECT_EQ(host.Profile(), written) << "nothing written before a save";

        ASSERT_EQ(testsupport::Xdo("", "windowfocus --sync " + std::to_string(window) + " key ctrl+s"), 0)
            << "xdotool is needed";
        std::optional<OPTIONSREC> saved;
        EXPECT_TRUE(WaitFor(
            [&] {
                saved = SavedRecord(host.Profile());
                return saved && saved->wpFrame.cx != 9;
            },
            5s))
            << host.Profile();
        if (saved) {
            EXPECT_EQ(saved->wpFrame.cx, g->width);
            EXPECT_EQ(saved->wpFrame.cy, g->height);
        }
    }
    EXPECT_EQ(bare.height, withControls.height - titleRows) << "the least size less the title bar";
    EXPECT_LE(bare.width, withControls.width);
    EXPECT_GT(bare.width, bare.height) << "a line of digits";
}

// A stored position that leaves nothing of the frame on the screen brings it back whole.
TEST_F(TalmoPlace, PositionsOffTheScreenComeBackWhole) {
    struct Case {
        const char* what;
        int32_t x, y;
    };
    const Case cases[] = {{"right of it", 5000, 300},
                          {"below and left of it", -5000, -5000},
                          {"the largest", INT_MAX, INT_MAX},
                          {"the smallest", INT_MIN, INT_MIN},
                          {"above it", 10, 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHost host;
        host.WriteProfile(Stored(c.x, c.y, 300, 110));
        ChildProcess p(kTalmo, host.Opts());
        auto g = Start(p);
        ASSERT_TRUE(g) << p.Stderr();
        EXPECT_EQ(g->width, 300);
        EXPECT_EQ(g->height, 110);
        EXPECT_TRUE(WhollyOn(*g, 0, 0, x.ScreenWidth(), x.ScreenHeight()))
            << g->width << "x" << g->height << " at " << g->x << "," << g->y;
    }
}

// Records that ask for more than a screen holds: the frame within the screen, the font at
// 200 points, said on standard error, and no X error.
TEST_F(TalmoPlace, OversizedRecordsAreBounded) {
    struct Case {
        const char* what;
        OPTIONSREC rec;
    };
    OPTIONSREC bigFont = Stored(20, 20, 300, 110);
    std::strcpy(bigFont.szFont, "6000.DejaVu Sans");
    const Case cases[] = {{"100000 pixels square", Stored(0, 0, 100000, 100000)},
                          {"at the largest coordinates", Stored(INT_MAX, INT_MAX, INT_MAX, INT_MAX)},
                          {"a 6000-point font", bigFont}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHost host;
        host.WriteProfile(c.rec);
        ChildProcess p(kTalmo, host.Opts());
        auto g = Start(p);
        ASSERT_TRUE(g) << p.Stderr();
        EXPECT_TRUE(WhollyOn(*g, 0, 0, x.ScreenWidth(), x.ScreenHeight()))
            << g->width << "x" << g->height << " at " << g->x << "," << g->y;
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(p.Running()) << p.Stderr();
        const std::string err = p.Stderr();
        EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
        EXPECT_EQ(err.find("200 points") != std::string::npos, c.rec.szFont[0] != 0) << err;
    }
}

// With monitors that leave parts of the screen uncovered (RandR, on a server of the test's
// own), a frame off both comes whole onto the nearer one.
TEST(TalmoMonitors, AFrameOffEveryMonitorComesOntoTheNearest) {
    testsupport::XServer server({96, false});
    ASSERT_FALSE(server.display().empty()) << server.error();
    XDisplay x(server.display());
    ASSERT_TRUE(x.ok());
    Display* d = x.dpy();
    const Window root = DefaultRootWindow(d);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    ASSERT_TRUE(res && res->noutput > 0);
    XRRMonitorInfo* m = XRRAllocateMonitor(d, 1);
    auto set = [&](const char* name, int mx, int my, int w, int h, int outputs) {
        m->name = XInternAtom(d, name, False), m->x = mx, m->y = my, m->width = w, m->height = h;
        m->mwidth = w / 4, m->mheight = h / 4, m->noutput = outputs;
        XRRSetMonitor(d, root, m);
    };
    m->outputs[0] = res->outputs[0];
    set("LEFT", 0, 0, 400, 300, 1);      // X's top left
    set("RIGHT", 600, 468, 400, 300, 0); // and the lower right
    XSync(d, False);
    XFree(m);
    XRRFreeScreenResources(res);

    struct Case {
        const char* what;
        int32_t x, y;  // the lower-left corner, from the bottom of the screen
        int left, top; // the monitor it goes to, in X's coordinates
    };
    const Case cases[] = {{"between them, nearer the left one", 420, 500, 0, 0},
                          {"below the left one", 50, 100, 0, 0},
                          {"far right", 30000, 50, 600, 468}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHost host;
        host.WriteProfile(Stored(c.x, c.y, 150, 80));
        ChildProcess p(kTalmo, host.Opts(server.display()));
        auto w = testsupport::WaitForWindow(x, p);
        ASSERT_TRUE(w) << p.Stderr();
        auto g = x.Geometry(*w);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->width, 150);
        EXPECT_EQ(g->height, 80);
        EXPECT_TRUE(g->x >= c.left && g->y >= c.top && g->x + g->width <= c.left + 400 &&
                    g->y + g->height <= c.top + 300)
            << g->width << "x" << g->height << " at " << g->x << "," << g->y;
    }
}

} // namespace
