// talmo's window and notebook at the server's resolution and at the desktop's Xft.dpi, read from
// the X server: the same sizes for the same resolution whichever says it, the figures whole in
// the first window, and a change of Xft.dpi followed while talmo runs.
#include <gtest/gtest.h>

#include <signal.h>

#include <map>

#include "scaled_talmo.h"

namespace {

using namespace scaled;

struct Sizes {
    Geometry window{}, notebook{};
    bool figures_whole = false; // the rightmost ink of the numbers stands clear of the border
    std::string err;
};

// The rightmost column of the client area (inside the border, below the title bar) that holds
// a dark pixel, or -1.
int RightmostInk(const testsupport::XPixels& p, const Session::Frame& f) {
    int right = -1;
    for (int y = f.border + f.titlebar; y < p.height - f.border; ++y)
        for (int x = f.border; x < p.width - f.border; ++x) {
            const uint32_t c = p.at(x, y);
            if ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF) < 3 * 96) right = std::max(right, x);
        }
    return right;
}

Sizes Measure(const Resolution& r) {
    SCOPED_TRACE(r.name);
    Sizes s;
    Session session(r);
    EXPECT_EQ(session.error(), "");
    if (!session.error().empty()) return s;
    // Figures of eleven digits: 90 GB of swap, 80 in use.
    session.host().SetSwapMb(90000, 10000);
    EXPECT_TRUE(session.Start()) << session.talmo().Stderr();
    if (!session.main()) return s;
    testsupport::XDisplay& x = session.x();
    s.window = x.Geometry(session.main()).value_or(Geometry{});
    const Session::Frame f = session.FrameOf(session.main());
    EXPECT_TRUE(WaitFor(
        [&] {
            const testsupport::XPixels p = testsupport::Painted(x, session.main());
            const int ink = RightmostInk(p, f);
            return ink > 0 && (s.figures_whole = ink < p.width - f.border - 2, true);
        },
        10s));
    EXPECT_TRUE(session.ClickNumbers(3));
    if (Window nb = session.WaitForTitled("TALMO Settings")) s.notebook = x.Geometry(nb).value_or(Geometry{});
    s.err = session.talmo().Stderr();
    testing::Test::RecordProperty(
        r.name, std::to_string(s.window.width) + "x" + std::to_string(s.window.height) + ", notebook " +
                    std::to_string(s.notebook.width) + "x" + std::to_string(s.notebook.height));
    EXPECT_EQ(session.Stop(), 0) << s.err;
    return s;
}

TEST(TalmoResolution, XftDpiSizesTheWindowAndTheNotebookAsTheServersResolutionDoes) {
    const Resolution cases[] = {
        {"96 dpi", 96, "", "1024x768x24"},
        {"192 dpi", 192, "", "1024x768x24"},
        {"Xft.dpi 192 on a 96 dpi server", 96, "Xft.dpi: 192", "1024x768x24"},
        // As users write it in ~/.Xresources, matched as every X client matches it.
        {"Xft*dpi 192 on a 96 dpi server", 96, "Xft*dpi: 192", "1024x768x24"},
        {"*dpi 192 on a 96 dpi server", 96, "*dpi: 192", "1024x768x24"},
        {"a damaged Xft.dpi on a 96 dpi server", 96, "Xft.dpi: 5000", "1024x768x24"},
        {"192 dpi on a large screen", 192, "", "2048x1536x24"},
    };
    std::map<std::string, Sizes> sizes;
    for (const Resolution& r : cases)
        sizes[r.name] = Measure(r);
    const Sizes &low = sizes["96 dpi"], &high = sizes["192 dpi"];
    const Sizes &damaged = sizes["a damaged Xft.dpi on a 96 dpi server"],
                &large = sizes["192 dpi on a large screen"];
    for (const auto& [name, s] : sizes) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(s.figures_whole) << "the first window cuts its figures";
        EXPECT_GT(s.notebook.width, 0);
    }
    // 2/5 of the screen, where that holds the figures.
    EXPECT_EQ(low.window.width, 1024 * 2 / 5);

    // One resolution, one size, whichever says it, in whichever form.
    for (const char* form : {"Xft.dpi 192 on a 96 dpi server", "Xft*dpi 192 on a 96 dpi server",
                             "*dpi 192 on a 96 dpi server"}) {
        const Sizes& said = sizes[form];
        for (const auto& [what, a, b] : {std::tuple{"window", said.window, high.window},
                                         std::tuple{"notebook", said.notebook, high.notebook}}) {
            SCOPED_TRACE(std::string(form) + ", " + what);
            EXPECT_EQ(a.width, b.width);
            EXPECT_EQ(a.height, b.height);
        }
        EXPECT_EQ(said.err, "") << form;
    }
    // A value that is no resolution: the server's, and a word of why.
    EXPECT_EQ(damaged.window.height, low.window.height);
    EXPECT_EQ(damaged.notebook.width, low.notebook.width);
    EXPECT_NE(damaged.err.find("Xft.dpi"), std::string::npos) << damaged.err;

    // Twice the resolution: a window twice as high, a notebook grown but fitted to the small
    // screen, and grown further where the screen has room.
    EXPECT_GE(high.window.height, low.window.height * 9 / 5);
    for (const auto& [what, small, big] : {std::tuple{"across", high.notebook.width, large.notebook.width},
                                           std::tuple{"up", high.notebook.height, large.notebook.height}}) {
        SCOPED_TRACE(what);
        const int at96 = what[0] == 'a' ? low.notebook.width : low.notebook.height;
        EXPECT_GT(small, at96 * 3 / 2);
        EXPECT_GT(big, small);
        EXPECT_GE(big, at96 * 9 / 5);
    }
    EXPECT_LE(high.notebook.width, 1024);
    EXPECT_LE(high.notebook.height, 768);
}

// xrdb while talmo runs, as a desktop's settings do: the title bar grows with the resolution,
// the window stays where it is, and nothing is said.
TEST(TalmoResolution, AChangeOfXftDpiWhileRunningIsFollowed) {
    Session session({"96 dpi", 96, "", "1024x768x24"});
    ASSERT_EQ(session.error(), "");
    ASSERT_TRUE(session.Start()) << session.talmo().Stderr();
    const int before = session.FrameOf(session.main()).titlebar;
    const std::optional<Geometry> g = session.x().Geometry(session.main());
    ASSERT_GT(before, 0);
    ASSERT_EQ(session.server().MergeResources("Xft.dpi: 192"), "");
    int now = 0;
    EXPECT_TRUE(
        WaitFor([&] { return (now = session.FrameOf(session.main()).titlebar) >= before * 9 / 5; }, 10s))
        << before << " rows at 96 dpi, " << now << " after";
    const std::optional<Geometry> after = session.x().Geometry(session.main());
    ASSERT_TRUE(g && after);
    EXPECT_EQ(after->x, g->x);
    EXPECT_EQ(session.x().HostY(*after), session.x().HostY(*g)) << "the lower edge stays";
    EXPECT_EQ(session.Stop(), 0);
    EXPECT_EQ(session.talmo().Stderr(), "");
}

} // namespace
