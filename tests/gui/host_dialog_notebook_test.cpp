// The notebook: pages inserted in order with their tab and status texts, page windows sized to
// the page area, tabs down the right edge, turning pages by their tabs.
#include "host_dialog_fixture.h"
#include "htesting.h"

namespace {

using namespace dlgtest;

// All three pages use the same check box id, so a test tells the boxes apart by layout id or
// parent window.
constexpr uint16_t kNotebook = 951, kPageCheck = 960;
const HwDialogItem kBookItems[] = {
    {HW_CTL_NOTEBOOK, kNotebook, "", 0, 0, 220, 130, HW_WS_VISIBLE | HW_WS_TABSTOP | HW_WS_GROUP},
};
// HW_DS_VISIBLE is left out: the dialog stays hidden until BookProc has put its pages in and shows
// it.
const HwDialogTemplate kBook = {
    950, "Notebook test", 40, 40, 220, 130, HW_DS_BORDER | HW_DS_TITLEBAR | HW_DS_SYSMENU, 1, kBookItems};
const HwDialogItem kPageItems[] = {
    {HW_CTL_CHECKBOX, kPageCheck, "A page's check box", 8, 40, 100, 10, HW_WS_VISIBLE | HW_WS_TABSTOP},
};
// Three pages, each a layout of its own; the ids do not follow the page order.
const HwDialogTemplate kPage1 = {956, "", 0, 0, 0, 0, 0, 1, kPageItems};
const HwDialogTemplate kPage2 = {952, "", 0, 0, 0, 0, 0, 1, kPageItems};
const HwDialogTemplate kPage3 = {955, "", 0, 0, 0, 0, 0, 1, kPageItems};

struct PageSpec {
    const HwDialogTemplate* layout;
    const char* tab;
    const char* status;
};
// The order here is the order of insertion, so index i means the same page in kPages, in g_built
// and in the probe.
const PageSpec kPages[] = {
    {&kPage1, "One", "Page 1 of 3"}, {&kPage2, "Two", "Page 2 of 3"}, {&kPage3, "Three", "Page 3 of 3"}};

// What one insertion gave: the id the notebook returned and the page's dialog window.
struct Built {
    HwResult id;
    HWIN window;
};
std::vector<Built> g_built;
// Kept from BookProc so that the first test can compare the tabs with the size that was asked for.
int g_tab_w = 0, g_tab_h = 0;

// Builds the pages as the settings notebook does: tab size from the font, then page by page.
HwResult BookProc(HWIN dlg, HwMsg msg, HwParam p1, HwParam p2) {
    // Only the creation message is special; nothing the book itself receives goes into g_seen,
    // which therefore holds the pages' messages alone.
    if (msg != HM_INITDLG) return hdlg_default_proc(dlg, msg, p1, p2);
    hdlg_default_proc(dlg, msg, p1, p2);
    HWIN nb = hdlg_item(dlg, kNotebook);
    HwFontMetrics fm{};
    HDRAW d = hwin_get_draw(dlg);
    hwin_font_metrics(d, &fm);
    hwin_release_draw(d);
    // An average width of 6 and an extent of 13 would give tabs of 67 by 20. The message takes
    // both in one parameter, width in the low 16 bits and height above them: 20 << 16 | 67.
    g_tab_w = 10 * fm.avg_char_width + 7, g_tab_h = fm.max_baseline_extent + 7;
    hwin_send(nb, HM_NB_SETTABSIZE, static_cast<HwParam>(g_tab_w | g_tab_h << 16), 0);
    for (const PageSpec& p : kPages) {
        // The returned id is the handle for the calls that follow, so the page must be inserted
        // before its texts and window are set.
        HwResult id =
            hwin_send(nb, HM_NB_INSERTPAGE, HW_NBP_MAJORTAB | HW_NBP_STATUSTEXT | HW_NBP_AUTOSIZE, 0);
        hwin_send(nb, HM_NB_SETSTATUSTEXT, static_cast<HwParam>(id), reinterpret_cast<HwParam>(p.status));
        hwin_send(nb, HM_NB_SETTABTEXT, static_cast<HwParam>(id), reinterpret_cast<HwParam>(p.tab));
        // The page's parent is the dialog, not the notebook, so its position is counted from the
        // dialog's corner. The null creation parameter is the 0 expected in p2 of its HM_INITDLG.
        HWIN page = hdlg_load(dlg, 0, RecordingProc, 0, p.layout->id, nullptr);
        hwin_send(nb, HM_NB_SETPAGEWINDOW, static_cast<HwParam>(id), page);
        g_built.push_back({id, page});
    }
    hwin_show(dlg, 1);
    return 0;
}

class HostDialogNotebook : public DialogGui {
  protected:
    void SetUp() override {
        DialogGui::SetUp();
        // The page layouts are needed from the start, because BookProc loads them while the book
        // itself is still being loaded.
        UseLayouts({&kBook, &kPage1, &kPage2, &kPage3});
        // The vector is global and outlives a test; without this the count of three below would
        // fail from the second test on.
        g_built.clear();
        dlg_ = hdlg_load(HWIN_DESKTOP, MakeOwner(), BookProc, 0, kBook.id, nullptr);
        ASSERT_NE(dlg_, 0u);
        nb_ = hdlg_item(dlg_, kNotebook);
        ASSERT_EQ(g_built.size(), 3u);
    }
    void TearDown() override {
        hwin_destroy(dlg_);
        DialogGui::TearDown();
    }
    std::vector<bool> Visible() {
        std::vector<bool> out;
        for (const Built& b : g_built)
            out.push_back(hwin_is_visible(b.window) != 0);
        return out;
    }
    HWIN dlg_ = 0, nb_ = 0;
};

TEST_F(HostDialogNotebook, PagesComeInOrderWithTheirTextsAndFillThePageArea) {
    // Each page's dialog was loaded in its own pass, in page order.
    EXPECT_EQ(g_seen, (std::vector<Seen>{{956, HM_INITDLG, kPageCheck, 0},
                                         {952, HM_INITDLG, kPageCheck, 0},
                                         {955, HM_INITDLG, kPageCheck, 0}}));
    // Filled in by the notebook in its own coordinates, counted from its lower-left corner.
    HwRect area{};
    ASSERT_EQ(hwin_send(nb_, HM_NB_QUERYPAGEAREA, reinterpret_cast<HwParam>(&area), 0), 1);
    HwPos nb{};
    hwin_query_pos(nb_, &nb);
    // An empty rectangle at the notebook's top edge stands in for the tab above the first one, so
    // the loop needs no special case.
    HwRect above{0, nb.cy, 0, nb.cy};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HdlgPageProbe p{};
        ASSERT_EQ(hdlg_probe_notebook_page(nb_, i, &p), 1);
        EXPECT_EQ(p.id, static_cast<uint32_t>(g_built[i].id));
        EXPECT_EQ(p.window, g_built[i].window);
        EXPECT_STREQ(p.tab, kPages[i].tab);
        EXPECT_STREQ(p.status, kPages[i].status);
        // Tabs of the size asked for, one below the other, right of the page area.
        EXPECT_EQ(p.tab_rect.top - p.tab_rect.bottom, g_tab_h);
        // The height must match exactly, but a tab may be wider than asked.
        EXPECT_GE(p.tab_rect.right - p.tab_rect.left, g_tab_w);
        EXPECT_GE(p.tab_rect.left, area.right);
        EXPECT_LE(p.tab_rect.top, above.bottom);
        above = p.tab_rect;
        HwPos page{};
        hwin_query_pos(g_built[i].window, &page);
        // The area is moved from the notebook's coordinates to the dialog's: a notebook at (4, 6)
        // with an area from (2, 3) to (102, 83) wants the page at (6, 9), 100 by 80.
        EXPECT_EQ((std::vector<int32_t>{page.x, page.y, page.cx, page.cy}),
                  (std::vector<int32_t>{nb.x + area.left, nb.y + area.bottom, area.right - area.left,
                                        area.top - area.bottom}));
    }
    // Index 3 is one past the last page, and the probe reports that there is none.
    EXPECT_EQ(hdlg_probe_notebook_page(nb_, 3, nullptr), 0);
    EXPECT_EQ(hwin_send(nb_, HM_NB_QUERYPAGE, 0, 0), g_built[0].id);
    EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
}

TEST_F(HostDialogNotebook, ATabTurnsToItsPageWhoseControlsComeNextInTheTabOrder) {
    Window w = FocusedWindow(dlg_);
    ASSERT_NE(w, 0u);
    HdlgPageProbe third{};
    ASSERT_EQ(hdlg_probe_notebook_page(nb_, 2, &third), 1);
    const HwRect& t = third.tab_rect;
    // Aims at the middle of the tab; PointAt turns the notebook's coordinates, with y up, into the
    // X window's, with y down.
    ASSERT_EQ(Click(w, PointAt(nb_, (t.left + t.right) / 2, (t.bottom + t.top) / 2)), 0);
    EXPECT_TRUE(PumpUntil([&] { return hwin_send(nb_, HM_NB_QUERYPAGE, 0, 0) == g_built[2].id; }));
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(hwin_query_focus(), nb_) << "a click on a tab focuses the notebook";

    ASSERT_EQ(Xdo("key Tab"), 0);
    EXPECT_TRUE(PumpUntil([&] { return hwin_query_focus() != nb_; }));
    HWIN focus = hwin_query_focus();
    EXPECT_EQ(hwin_id(focus), kPageCheck);
    // The id alone would not do, since the hidden pages have a check box with the same one.
    EXPECT_EQ(hwin_parent(focus), g_built[2].window) << "the page on top, not a hidden one";
}

} // namespace
