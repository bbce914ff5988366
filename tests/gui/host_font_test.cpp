// The font attribute: set, inherited, queried, announced; and the metrics of the default face.
#include <FL/Fl.H>

#include <cstring>

#include "host_gui_fixture.h"
#include "win_font.h"

namespace {

using hosttest::HostGui;

// Sets the font attribute on a client window and a window inside it, then reads the result two
// ways: as the stored text through Query, and as measured numbers through Metrics. Both windows
// share one procedure, which appends the window of each font notice to g_font_notices in order of
// arrival. SetUp empties that list once the windows exist, so notices from creation do not count.
// A test that sets fonts several times must empty it again before the step it checks.
std::vector<HWIN> g_font_notices;

HwResult FontTestProc(HWIN win, HwMsg msg, HwParam p1, HwParam p2) {
    if (msg == HM_ATTRCHANGED && p1 == HW_ATTR_FONT) g_font_notices.push_back(win);
    return hwin_default_proc(win, msg, p1, p2);
}

class HostFont : public HostGui {
  protected:
    void SetUp() override {
        HostGui::SetUp();
        hwin_register_class("FontTestWindow", FontTestProc, 0, 0);
        frame_ = hwin_frame_create(HWIN_DESKTOP, HW_FRAME_CONTROLS, "Fonts", 0, 10, 10, 200, 100, 1, 1);
        client_ =
            hwin_create(frame_, "FontTestWindow", "", HW_WS_VISIBLE, 0, 0, 0, 0, 0, HW_ID_CLIENT, nullptr);
        inner_ = hwin_create(client_, "FontTestWindow", "", HW_WS_VISIBLE, 2, 2, 20, 20, 0, 5, nullptr);
        ASSERT_NE(inner_, 0u);
        g_font_notices.clear();
    }
    void TearDown() override {
        hwin_destroy(frame_);
        HostGui::TearDown();
    }
    static std::string Query(HWIN win, uint32_t flags) {
        char buf[64] = "";
        // With flags 0 an inherited font is found too, while HW_QA_NOINHERIT finds just the
        // window's own. The count returned becomes the string's length, so it must leave out the
        // ending zero for the comparisons to hold.
        size_t n = hwin_query_attr(win, HW_ATTR_FONT, flags, buf, sizeof buf);
        return std::string(buf, n);
    }
    static HwFontMetrics Metrics(HWIN win) {
        HwFontMetrics fm{};
        HDRAW d = hwin_get_draw(win);
        // An EXPECT, since a function that returns a value cannot use ASSERT; the context is
        // released even when measuring fails.
        EXPECT_TRUE(hwin_font_metrics(d, &fm));
        hwin_release_draw(d);
        return fm;
    }
    HWIN frame_ = 0, client_ = 0, inner_ = 0;
};

TEST_F(HostFont, AFontSetOnAParentIsInheritedAndAnnounced) {
    const char font[] = "12.DejaVu Sans Bold";
    // The size passed counts the ending zero: 19 characters make 20 bytes.
    ASSERT_TRUE(hwin_set_attr(client_, HW_ATTR_FONT, font, sizeof font));
    EXPECT_EQ(Query(client_, HW_QA_NOINHERIT), font);
    EXPECT_EQ(Query(inner_, 0), font);
    EXPECT_EQ(Query(inner_, HW_QA_NOINHERIT), "");
    // The inner window has no font of its own, so the change reaches it as well, after its parent.
    EXPECT_EQ(g_font_notices, (std::vector<HWIN>{client_, inner_}));

    const char own[] = "9.DejaVu Sans";
    ASSERT_TRUE(hwin_set_attr(inner_, HW_ATTR_FONT, own, sizeof own));
    g_font_notices.clear();
    // The same font as before is set again, and the client must still be told.
    ASSERT_TRUE(hwin_set_attr(client_, HW_ATTR_FONT, font, sizeof font));
    EXPECT_EQ(g_font_notices, (std::vector<HWIN>{client_})); // the child keeps its own font
    EXPECT_EQ(Query(inner_, 0), own);

    // A value without a size and a dot is refused, and the earlier font must survive the attempt.
    EXPECT_FALSE(hwin_set_attr(client_, HW_ATTR_FONT, "Bold", 5));
    EXPECT_EQ(Query(client_, HW_QA_NOINHERIT), font);
}

TEST_F(HostFont, TheDefaultFaceHasPlausibleMetrics) {
    float h = 0, v = 0;
    Fl::screen_dpi(h, v);
    // 10 points at 96 dpi are 10 * 96 / 72 = 13.3 pixels, so 13; at other resolutions the number
    // would differ.
    if (v > 95.5f && v < 96.5f) {
        EXPECT_EQ(winsys::font_pixels(10), 13);
    }
    const HwFontMetrics fm = Metrics(client_);
    EXPECT_EQ(fm.points, 10);
    EXPECT_STREQ(fm.face, "DejaVu Sans");
    EXPECT_EQ(fm.max_ascender + fm.max_descender, fm.max_baseline_extent);
    EXPECT_GT(fm.max_ascender, fm.max_descender);
    EXPECT_GE(fm.max_baseline_extent, winsys::font_pixels(10));
    EXPECT_LE(fm.max_baseline_extent, 2 * winsys::font_pixels(10));
    EXPECT_EQ(fm.external_leading, 0);
    // Somewhat more than half the size, at any resolution.
    EXPECT_GE(fm.avg_char_width * 10, winsys::font_pixels(10) * 4);
    // Tenths keep the bounds in whole numbers: at 13 pixels, averages from 6 to 10 pass.
    EXPECT_LE(fm.avg_char_width * 10, winsys::font_pixels(10) * 8);
}

TEST_F(HostFont, FacesChangeTheMetricsAndUnknownOnesFallBackAtTheirSize) {
    const HwFontMetrics regular = Metrics(client_);
    struct Case {
        const char* font;
        const char* face;
        int points;
    };
    const Case cases[] = {
        {"10.dejavu sans bold", "dejavu sans bold", 10}, // full names match in any case
        {"20.DejaVu Sans", "DejaVu Sans", 20},
        {"14.No Such Face Anywhere", "DejaVu Sans", 14},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(hwin_set_attr(client_, HW_ATTR_FONT, c.font, std::strlen(c.font) + 1));
        const HwFontMetrics fm = Metrics(client_);
        // The face comes back as it was asked for, lower case included; just the unknown one is
        // replaced, and it keeps its 14 points.
        EXPECT_STREQ(fm.face, c.face) << c.font;
        EXPECT_EQ(fm.points, c.points) << c.font;
    }
    ASSERT_TRUE(hwin_set_attr(client_, HW_ATTR_FONT, "10.DejaVu Sans Bold", 20));
    EXPECT_GT(Metrics(client_).avg_char_width, regular.avg_char_width) << "bold must be its own face";
    ASSERT_TRUE(hwin_set_attr(client_, HW_ATTR_FONT, "20.DejaVu Sans", 15));
    EXPECT_GT(Metrics(client_).max_baseline_extent, regular.max_baseline_extent);
}

// Sizes a person cannot read, or X cannot hold, are taken at the nearest bound, said once on
// standard error, and what is queried afterwards is what is drawn.
TEST_F(HostFont, SizesOutsideFourToTwoHundredPointsTakeTheNearestBound) {
    struct Case {
        const char* font;
        const char* kept;
        int points;
        bool said;
    };
    const Case cases[] = {
        {"6000.DejaVu Sans", "200.DejaVu Sans", 200, true},
        {"201.DejaVu Sans Bold", "200.DejaVu Sans Bold", 200, true},
        {"200.DejaVu Sans", "200.DejaVu Sans", 200, false},
        {"4.DejaVu Sans", "4.DejaVu Sans", 4, false},
        {"3.DejaVu Sans", "4.DejaVu Sans", 4, true},
        {"0001.DejaVu Sans", "4.DejaVu Sans", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        // Capturing starts before the set call because the message is expected during it, and ends
        // before the next case starts its own.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(hwin_set_attr(client_, HW_ATTR_FONT, c.font, std::strlen(c.font) + 1));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Query(client_, HW_QA_NOINHERIT), c.kept);
        EXPECT_EQ(Metrics(client_).points, c.points);
        EXPECT_EQ(err.find("points") != std::string::npos, c.said) << err;
    }
}

} // namespace
