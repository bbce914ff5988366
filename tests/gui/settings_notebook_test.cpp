// The settings notebook: its five pages in order, tabs sized from the dialog font, and its end.
#include <algorithm>
#include <cmath>

#include "settings_fixture.h"

namespace {

using namespace settingstest;

class SettingsNotebook : public SettingsGui {};

TEST_F(SettingsNotebook, PagesComeInTheirOrderEachShowingItsOwnDialog) {
    // The pages read the record while they are loaded: it is reachable from the notebook then.
    rec_.fShowSwap = 0;
    rec_.ulInterval.Set(1234);
    ASSERT_NE(Open(), 0u);
    struct Expected {
        const char* tab;
        const char* status;
        uint16_t dialog;
    };
    // The Font page's dialog (550) comes before the Save page's (500).
    const Expected pages[] = {{"Swapper", "Page 1 of 5", IDD_SWAPPAGE},
                              {"Free", "Page 2 of 5", IDD_FREEPAGE},
                              {"Misc", "Page 3 of 5", IDD_MISCPAGE},
                              {"Font", "Page 4 of 5", IDD_FONTPAGE},
                              {"Save", "Page 5 of 5", IDD_SAVEPAGE}};
    for (size_t i = 0; i < 5; i++) {
        SCOPED_TRACE(pages[i].tab);
        HdlgPageProbe p{};
        ASSERT_EQ(hdlg_probe_notebook_page(Book(), i, &p), 1);
        EXPECT_STREQ(p.tab, pages[i].tab);
        EXPECT_STREQ(p.status, pages[i].status);
        EXPECT_EQ(hwin_id(p.window), pages[i].dialog);
        EXPECT_EQ(hwin_is_visible(p.window) != 0, i == 0) << "the first page is on top";
    }
    EXPECT_EQ(hdlg_probe_notebook_page(Book(), 5, nullptr), 0);
    EXPECT_EQ(hwin_query_ptr(nb_, 0), &rec_);
    EXPECT_FALSE(Checked(kSwapper, IDC_SWAP_SHOW));
    char text[16] = "";
    hdlg_query_item_text(PageWindow(kMisc), IDC_MISC_INTERVAL, text, sizeof text);
    EXPECT_STREQ(text, "1234");
    // Shown once built, where its layout puts it, with the focus on the first tab stop of the
    // first page.
    Window w = FocusedWindow(nb_);
    ASSERT_NE(w, 0u);
    EXPECT_EQ(observer_.Name(w), "TALMO Settings");
    HwFontMetrics fm{};
    HDRAW d = hwin_get_draw(nb_);
    hwin_font_metrics(d, &fm);
    hwin_release_draw(d);
    auto du_x = [&](int du) { return static_cast<int>(std::lround(du * fm.avg_char_width / 4.0)); };
    auto du_y = [&](int du) { return static_cast<int>(std::lround(du * fm.max_baseline_extent / 8.0)); };
    const int b = hwin_sysvalue(HW_SV_BORDER_WIDTH), t = hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
    const auto g = observer_.RootGeometry(w);
    // Where the layout puts it, moved onto the screen where it would stand out of it (a large
    // font on a small screen).
    const int sw = hwin_sysvalue(HW_SV_SCREEN_WIDTH), sh = hwin_sysvalue(HW_SV_SCREEN_HEIGHT);
    EXPECT_EQ(g, (hosttest::Observer::Geometry{std::clamp(du_x(86), 0, std::max(0, sw - g.w)),
                                               std::clamp(sh - du_y(29) - g.h, 0, std::max(0, sh - g.h)),
                                               du_x(250) + 2 * b, du_y(187) + 2 * b + t}));
    EXPECT_EQ(FocusId(), IDC_SWAP_SHOW);
    EXPECT_EQ(hwin_parent(hwin_query_focus()), PageWindow(kSwapper));
}

TEST_F(SettingsNotebook, TabsAreTenAverageCharactersWideAndOneLineHigh) {
    // A larger font, tabs at least as high: as high where the notebook only fits its screen
    // with a smaller font than it was given.
    int32_t first_height = 0, last_height = 0;
    for (const char* font : {"8.DejaVu Sans", "", "14.DejaVu Sans"}) {
        SCOPED_TRACE(font);
        ASSERT_NE(Open(font), 0u);
        HwFontMetrics fm{};
        HDRAW d = hwin_get_draw(nb_);
        hwin_font_metrics(d, &fm);
        hwin_release_draw(d);
        for (size_t i = 0; i < 5; i++) {
            HdlgPageProbe p{};
            ASSERT_EQ(hdlg_probe_notebook_page(Book(), i, &p), 1);
            EXPECT_EQ(p.tab_rect.top - p.tab_rect.bottom, fm.max_baseline_extent + 7);
            // The tab's own width, and the edge it shares with the pages behind, which grow
            // with the font: 8 pixels beside a line of 17.
            const int32_t width = p.tab_rect.right - p.tab_rect.left;
            const int32_t edge = (8 * fm.max_baseline_extent + 16) / 17;
            EXPECT_GE(width, 10 * fm.avg_char_width + 7);
            EXPECT_LE(width, 10 * fm.avg_char_width + 7 + edge);
        }
        EXPECT_GE(fm.max_baseline_extent + 7, last_height) << "a larger font, no smaller tabs";
        last_height = fm.max_baseline_extent + 7;
        if (!first_height) first_height = last_height;
        hwin_destroy(nb_);
        EXPECT_EQ(Told(), std::vector<HwMsg>{UM_NOTEBOOKCLOSED});
    }
    EXPECT_GT(last_height, first_height) << "8 points to 14, larger tabs";
}

// Escape, the system menu's Close and the window manager's close all destroy the notebook, and
// the client hears of it exactly once.
TEST_F(SettingsNotebook, ClosingInAnyWayDestroysItAndTellsTheClientOnce) {
    struct Case {
        const char* what;
        std::function<void(HWIN, Window)> close;
    };
    const Case cases[] = {
        {"Escape on a page", [](HWIN, Window) { dlgtest::Xdo("key Escape"); }},
        {"the system menu's Close",
         [](HWIN nb, Window w) {
             // One run of xdotool: the pull-down holds the loop until it closes.
             dlgtest::XdoPumping(dlgtest::MoveTo(dlgtest::PointIn(hwin_child_by_id(nb, HW_ID_SYSMENU))) +
                                     " click 1 sleep 0.3 key c",
                                 w);
         }},
        {"the window manager's close", [this](HWIN, Window w) { observer_.SendDeleteRequest(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Open(), 0u);
        Window w = FocusedWindow(nb_);
        ASSERT_NE(w, 0u);
        Told();
        c.close(nb_, w);
        EXPECT_TRUE(PumpUntil([&] { return !hwin_is_window(nb_); }));
        EXPECT_EQ(Told(), std::vector<HwMsg>{UM_NOTEBOOKCLOSED});
        nb_ = 0;
    }
}

} // namespace

namespace {

using namespace settingstest;

class AboutBox : public SettingsGui {};

// Any command ends the about box with 1: its OK button by Enter or Space, and Escape.
TEST_F(AboutBox, EnterSpaceAndEscapeCloseItWithOne) {
    for (const char* key : {"Return", "space", "Escape"}) {
        SCOPED_TRACE(key);
        std::atomic<bool> finished{false};
        auto helper = std::async(std::launch::async, [&] {
            if (dlgtest::AwaitWindow("TALMO")) dlgtest::Xdo(std::string("key ") + key);
        });
        EXPECT_EQ(hdlg_run(HWIN_DESKTOP, client_, ABOUTDLGPROC, 0, IDD_ABOUT, nullptr), 1u);
        finished = true;
        helper.get();
    }
    HWIN about = hdlg_load(HWIN_DESKTOP, client_, ABOUTDLGPROC, 0, IDD_ABOUT, nullptr);
    hwin_post(about, HM_COMMAND, 77, HW_CMDSRC_OTHER);
    EXPECT_EQ(hdlg_process(about), 1u) << "whatever the command";
    hwin_destroy(about);
}

} // namespace
