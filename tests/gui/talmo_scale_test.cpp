// talmo at 96 and at 192 dpi, each on an X server of the test's own of the same physical size:
// the frame's title bar, buttons and border and the dialog grow with the text, as read from
// the pixels the server holds.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <signal.h>

#include <cstdio>

#include "child_process.h"
#include "talmo_program.h"
#include "x_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::ChildProcess;
using testsupport::TempDir;
using testsupport::XServer;

using testsupport::kTalmo;

constexpr unsigned long kTitleFace = 0x1C3C78, kWhite = 0xFFFFFF, kDialogFace = 0xDCDCDC;

// A window's pixels as the server has them, 0xRRGGBB.
class Shot {
  public:
    Shot(Display* dpy, Window w) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, w, &a)) return;
        XImage* image = XGetImage(dpy, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image) return;
        w_ = a.width, h_ = a.height;
        px_.resize(static_cast<size_t>(w_ * h_));
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                px_[static_cast<size_t>(y * w_ + x)] = XGetPixel(image, x, y) & 0xFFFFFF;
        XDestroyImage(image);
    }
    bool ok() const { return !px_.empty(); }
    int w() const { return w_; }
    int h() const { return h_; }
    unsigned long at(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }

    // How many pixels of column x, or of row y from x0 on until `stop`, are `colour`.
    int CountDown(int x, unsigned long colour) const {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            n += at(x, y) == colour;
        return n;
    }
    int RunUntil(int x0, int y, unsigned long stop) const {
        int x = x0;
        while (x < w_ && at(x, y) != stop)
            ++x;
        return x - x0;
    }
    // The bands of consecutive rows [top, bottom) in which a pixel of columns [x0, x1) passes
    // `test`: lines of text, for instance.
    template <typename F>
    std::vector<std::pair<int, int>> Bands(int x0, int x1, int y0, int y1, F test) const {
        std::vector<std::pair<int, int>> bands;
        bool in = false;
        for (int y = y0; y < y1; ++y) {
            bool hit = false;
            for (int x = x0; x < x1 && !hit; ++x)
                hit = test(at(x, y));
            if (hit && !in) bands.push_back({y, y + 1});
            if (hit) bands.back().second = y + 1;
            in = hit;
        }
        return bands;
    }

  private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned long> px_;
};

bool Dark(unsigned long p) {
    return (p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF) < 3 * 96;
}

// What a user sees of the frame and of the dialog, in pixels.
struct Measured {
    int titlebar = 0, button = 0, border = 0; // the frame's title-bar row, its system-menu button, the border
    int line_pitch = 0;                       // from one line of the dialog's text to the next
    int title_room = 0;                       // above and below the dialog's title, the lesser
    int right_margin = 0, bottom_margin = 0;  // round the dialog's controls, inside its border
    bool on_screen = false;                   // the whole dialog
};

struct Resolution {
    int dpi;
    const char* screen; // the same physical size at either resolution
};

// Starts talmo on a server of its own at `r`, measures its frame, saves for the first time and
// measures the dialog that asks where the settings go.
Measured Measure(const Resolution& r) {
    SCOPED_TRACE(r.dpi);
    Measured m;
    XServer server({r.dpi, false, r.screen});
    EXPECT_EQ(server.error(), "");
    auto x = server.Connect();
    if (!server.error().empty() || !x->ok()) return m;
    TempDir dir;
    ChildProcess talmo(kTalmo, server.On(testsupport::TalmoOptions(dir.path())));
    const Window main = testsupport::WaitForWindow(*x, talmo).value_or(0);
    EXPECT_NE(main, 0u) << talmo.Stderr();
    if (!main) return m;

    // The title bar aside from its buttons and its title, the border across from the left edge
    // to the client's white, the button from the border to the title bar's colour.
    int client_row = 0;
    testsupport::WaitFor(
        [&] {
            Shot s(x->dpy(), main);
            if (!s.ok()) return false;
            m.titlebar = s.CountDown(s.w() / 6, kTitleFace);
            client_row = s.h() - (s.h() - m.titlebar) / 2;
            m.border = s.RunUntil(0, client_row, kWhite);
            m.button = s.RunUntil(m.border, m.border + m.titlebar / 2, kTitleFace);
            return m.titlebar > 0 && m.border < s.w() / 2;
        },
        10s);
    auto g = x->Geometry(main);
    EXPECT_TRUE(server.Xdotool({"mousemove", std::to_string(g->x + g->width / 2),
                                std::to_string(g->y + client_row), "click", "1", "key", "ctrl+s"}));
    const Window dialog = testsupport::WaitForDialog(*x, talmo, main);
    EXPECT_NE(dialog, 0u) << talmo.Stderr();
    if (dialog) {
        auto dg = x->Geometry(dialog);
        m.on_screen = dg->x >= 0 && dg->y >= 0 && dg->x + dg->width <= x->ScreenWidth() &&
                      dg->y + dg->height <= x->ScreenHeight();
        // Its first lines are the text that says what to enter; all of it sits inside the
        // border with room to spare, and the title inside the title bar.
        testsupport::WaitFor(
            [&] {
                Shot d(x->dpy(), dialog);
                if (!d.ok()) return false;
                // The title bar beside the system-menu button, clear of the title in the middle.
                const int b = m.border, aside = b + m.titlebar + 1;
                auto bar =
                    d.Bands(aside, aside + 1, 0, d.h(), [](unsigned long p) { return p == kTitleFace; });
                if (bar.empty()) return false;
                auto title = d.Bands(aside, d.w() - b, bar[0].first, bar[0].second,
                                     [](unsigned long p) { return p != kTitleFace; });
                if (title.empty()) return false;
                m.title_room =
                    std::min(title.front().first - bar[0].first, bar[0].second - title.back().second);
                auto content = d.Bands(b, d.w() - b, bar[0].second, d.h() - b,
                                       [](unsigned long p) { return p != kDialogFace; });
                auto lines = d.Bands(b, d.w() - b, bar[0].second, d.h() - b, Dark);
                if (content.empty() || lines.size() < 2) return false;
                m.line_pitch = lines[1].first - lines[0].first;
                m.bottom_margin = d.h() - b - content.back().second;
                int right = d.w() - b;
                for (bool hit = false; right > b && !hit;) {
                    --right;
                    for (int y = bar[0].second; y < d.h() - b && !hit; ++y)
                        hit = d.at(right, y) != kDialogFace;
                }
                m.right_margin = d.w() - b - 1 - right;
                return true;
            },
            10s);
    }
    char figures[200];
    std::snprintf(
        figures, sizeof figures,
        "title bar %d, button %d, border %d; dialog: line pitch %d, title room %d, margins right %d, "
        "bottom %d",
        m.titlebar, m.button, m.border, m.line_pitch, m.title_room, m.right_margin, m.bottom_margin);
    testing::Test::RecordProperty(std::to_string(r.dpi) + "dpi", figures);
    talmo.Signal(SIGTERM);
    EXPECT_EQ(talmo.Wait(10s), 0) << talmo.Stderr();
    return m;
}

TEST(TalmoScale, TheFrameAndTheDialogGrowWithTheTextAt192Dpi) {
    const Measured low = Measure({96, "1024x768x24"});
    const Measured high = Measure({192, "2048x1536x24"});
    ASSERT_GT(low.line_pitch, 0);
    ASSERT_GT(high.line_pitch, 0);
    const double grown = static_cast<double>(high.line_pitch) / low.line_pitch;
    EXPECT_GT(grown, 1.6); // the text did grow

    // Each part is as many times bigger as the text, give or take a pixel and a tenth.
    struct Part {
        const char* what;
        int low, high;
    };
    for (const Part& p : {Part{"title bar", low.titlebar, high.titlebar},
                          Part{"button", low.button, high.button}, Part{"border", low.border, high.border},
                          Part{"dialog's right margin", low.right_margin, high.right_margin},
                          Part{"dialog's bottom margin", low.bottom_margin, high.bottom_margin}}) {
        SCOPED_TRACE(p.what);
        EXPECT_GT(p.low, 0);
        EXPECT_NEAR(p.high, p.low * grown, 1.5 + 0.1 * p.low * grown) << p.low << " at 96 dpi";
    }
    for (const Measured* m : {&low, &high}) {
        EXPECT_EQ(m->button, m->titlebar); // square buttons as high as the row
        EXPECT_GE(m->title_room, 1);
        EXPECT_TRUE(m->on_screen);
    }
}

} // namespace
