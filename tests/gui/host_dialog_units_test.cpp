// Dialog units: positions and sizes from the lower-left corner, a quarter of the dialog font's
// average character width across and an eighth of its height up.
#include <FL/Fl_Widget.H>

#include <cmath>

#include "host_dialog_fixture.h"
#include "win_table.h"

namespace {

using namespace dlgtest;

constexpr uint16_t kProbe = 941;
const HwDialogItem kItems[] = {{HW_CTL_STATIC, kProbe, "Probe", 10, 20, 40, 8, HW_WS_VISIBLE}};
const HwDialogTemplate kOwnFrame = {940, "Units test", 30, 40, 100, 60, kFramed, 1, kItems};
const HwDialogTemplate kPane = {942, "", 0, 0, 100, 60, HW_DS_VISIBLE, 1, kItems};

Fl_Widget* WidgetOf(HWIN win) {
    Fl_Widget* w = nullptr;
    winsys::table_read(win, [&](winsys::WinRec& r) { w = r.widget; });
    return w;
}

struct Units {
    int avg, height;
    int X(int du) const { return static_cast<int>(std::lround(du * avg / 4.0)); }
    int Y(int du) const { return static_cast<int>(std::lround(du * height / 8.0)); }
};

Units UnitsOf(HWIN dlg) {
    HwFontMetrics fm{};
    HDRAW d = hwin_get_draw(dlg);
    hwin_font_metrics(d, &fm);
    hwin_release_draw(d);
    return {fm.avg_char_width, fm.max_baseline_extent};
}

class HostDialogUnits : public DialogGui {};

TEST_F(HostDialogUnits, AControlLandsWhereTheDialogFontSays) {
    UseLayouts({&kOwnFrame, &kPane});
    // A dialog of its own uses the default font; a page inside a parent uses the parent's.
    HWIN parent = hdlg_load(HWIN_DESKTOP, HWIN_DESKTOP, RecordingProc, 0, kOwnFrame.id, nullptr);
    ASSERT_NE(parent, 0u);
    const Units plain = UnitsOf(parent);
    HWIN big = hdlg_load(HWIN_DESKTOP, HWIN_DESKTOP, RecordingProc, 0, kOwnFrame.id, nullptr);
    const char font[] = "16.DejaVu Sans";
    ASSERT_EQ(hwin_set_attr(big, HW_ATTR_FONT, font, sizeof font), 1);
    HWIN page = hdlg_load(big, 0, RecordingProc, 0, kPane.id, nullptr);
    ASSERT_NE(page, 0u);
    const Units large = UnitsOf(page);
    ASSERT_GT(large.height, plain.height) << "the page should measure with its parent's larger font";

    struct Case {
        const char* what;
        HWIN dlg;
        Units u;
        int border; // the client area's offset inside the dialog's own widget
    };
    const Case cases[] = {{"own frame", parent, plain, hwin_sysvalue(HW_SV_BORDER_WIDTH)},
                          {"page", page, large, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fl_Widget* base = WidgetOf(c.dlg);
        Fl_Widget* probe = WidgetOf(hdlg_item(c.dlg, kProbe));
        ASSERT_TRUE(base && probe);
        const int bx = base->as_window() ? 0 : base->x(), by = base->as_window() ? 0 : base->y();
        EXPECT_EQ(probe->x() - bx - c.border, c.u.X(10));
        EXPECT_EQ(testsupport::FlipY(base->h(), probe->y() - by, probe->h()) - c.border, c.u.Y(20))
            << "from the lower edge";
        EXPECT_EQ(probe->w(), c.u.X(40));
        EXPECT_EQ(probe->h(), c.u.Y(8));
    }

    // The dialog itself from the lower-left corner of the screen; its layout size is the
    // client area's, inside the border and below the title bar.
    Window w = ShownWindow(parent);
    ASSERT_NE(w, 0u);
    const auto g = observer_.RootGeometry(w);
    const int b = hwin_sysvalue(HW_SV_BORDER_WIDTH);
    EXPECT_EQ(g.x, plain.X(30));
    EXPECT_EQ(testsupport::FlipY(hwin_sysvalue(HW_SV_SCREEN_HEIGHT), g.y, g.h), plain.Y(40));
    EXPECT_EQ(g.w, plain.X(100) + 2 * b);
    EXPECT_EQ(g.h, plain.Y(60) + 2 * b + hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT));
    hwin_destroy(big);
    hwin_destroy(parent);
}

} // namespace
