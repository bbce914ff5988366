// The settings dialogs' layouts at dialog fonts from 8 to 14 points: every control inside its
// page or dialog, its text unclipped, no two controls on top of each other, and each control
// either inside a group box's frame or clear of it.
// gtest first: Xlib's macros (None, Bool) would break its templates.
#include "settings_fixture.h"
// clang-format off
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>
// clang-format on

#include "win_table.h"

namespace {

using namespace settingstest;

struct Placed {
    HWIN win;
    uint16_t id, kind;
    HwRect rc; // in the dialog's window, from its lower-left corner
    std::string text;
    int font, size; // the label font FLTK draws with
};

std::vector<Placed> ControlsOf(HWIN dlg) {
    std::vector<HWIN> children;
    winsys::table_read(dlg, [&](winsys::WinRec& r) { children = r.children; });
    std::vector<Placed> out;
    for (HWIN c : children) {
        const uint16_t kind = winsys::control_kind(c);
        if (!kind || !hwin_is_visible(c)) continue;
        HwPos p{};
        hwin_query_pos(c, &p);
        char text[256] = "";
        hwin_query_text(c, text, sizeof text);
        std::string label;
        for (const char* t = text; *t; t++)
            if (*t != '~') label += *t; // the mnemonic's mark is not drawn
        Placed pl{c, hwin_id(c), kind, {p.x, p.y, p.x + p.cx, p.y + p.cy}, label, 0, 0};
        winsys::table_read(c, [&](winsys::WinRec& r) {
            if (r.widget) pl.font = r.widget->labelfont(), pl.size = r.widget->labelsize();
        });
        out.push_back(pl);
    }
    return out;
}

bool Inside(const HwRect& in, const HwRect& out) {
    return in.left >= out.left && in.bottom >= out.bottom && in.right <= out.right && in.top <= out.top;
}
bool Overlap(const HwRect& a, const HwRect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The width a control's text needs: the box of a check box or radio button before it, a push
// button's frame round it, a group box's inset.
int Needed(const Placed& c) {
    fl_font(static_cast<Fl_Font>(c.font), c.size);
    const int text = static_cast<int>(fl_width(c.text.c_str()) + 0.999);
    switch (c.kind) {
    case HW_CTL_CHECKBOX:
    case HW_CTL_RADIO: return c.size + 4 + text + 2;
    case HW_CTL_PUSHBUTTON: return text + 10;
    case HW_CTL_GROUPBOX: return text + 16;
    case HW_CTL_STATIC: return text;
    default: return 0;
    }
}

void CheckLayout(HWIN dlg, const HwRect& area) {
    const std::vector<Placed> controls = ControlsOf(dlg);
    ASSERT_FALSE(controls.empty());
    for (const Placed& c : controls) {
        SCOPED_TRACE("control " + std::to_string(c.id) + " \"" + c.text + "\"");
        EXPECT_TRUE(Inside(c.rc, area)) << "(" << c.rc.left << "," << c.rc.bottom << ")-(" << c.rc.right
                                        << "," << c.rc.top << ") outside (" << area.left << "," << area.bottom
                                        << ")-(" << area.right << "," << area.top << ")";
        if (c.kind != HW_CTL_ENTRY && c.kind != HW_CTL_SPIN && c.kind != HW_CTL_NOTEBOOK &&
            !(c.text[0] == '#')) {
            EXPECT_LE(Needed(c), c.rc.right - c.rc.left) << "the text is cut";
            fl_font(static_cast<Fl_Font>(c.font), c.size);
            if (c.kind != HW_CTL_GROUPBOX) {
                EXPECT_LE(fl_height(), c.rc.top - c.rc.bottom) << "too low for its text";
            }
        }
        for (const Placed& o : controls) {
            if (&o == &c) continue;
            if (c.kind == HW_CTL_GROUPBOX) {
                // A group box frames what is wholly inside it and keeps clear of the rest.
                EXPECT_TRUE(Inside(o.rc, c.rc) || !Overlap(o.rc, c.rc) || o.kind == HW_CTL_GROUPBOX)
                    << "control " << o.id << " straddles the frame";
            } else if (o.kind != HW_CTL_GROUPBOX && &o > &c) {
                EXPECT_FALSE(Overlap(o.rc, c.rc)) << "on top of control " << o.id;
            }
        }
    }
}

class SettingsLayout : public SettingsGui, public testing::WithParamInterface<int> {
  protected:
    std::string Font() const { return std::to_string(GetParam()) + ".DejaVu Sans"; }
};

TEST_P(SettingsLayout, EveryPageFitsItsAreaUnclipped) {
    // Settings that show every control: the decimals and the free-space threshold.
    rec_.usSwapUnit = UNIT_SWAP_MEGABYTES;
    rec_.usFreeUnit = UNIT_FREE_MEGABYTES;
    rec_.fMinFreeAlarm = 1;
    ASSERT_NE(Open(Font()), 0u);
    for (size_t i = 0; i < 5; i++) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        Turn(i);
        HwPos page{};
        hwin_query_pos(PageWindow(i), &page);
        CheckLayout(PageWindow(i), {0, 0, page.cx, page.cy});
    }
}

// A dialog of its own: its controls within the client area, inside the border, below the title.
TEST_P(SettingsLayout, TheDriveSelectionAndTheAboutBoxFitTheirDialogs) {
    struct Dialog {
        uint16_t id;
        HwProc proc;
    };
    for (const Dialog& d : {Dialog{IDD_DRIVES, DRIVESDLGPROC}, Dialog{IDD_ABOUT, ABOUTDLGPROC}}) {
        SCOPED_TRACE(d.id);
        g_font = Font();
        static HwProc s_proc;
        s_proc = d.proc;
        HWIN dlg = hdlg_load(
            HWIN_DESKTOP, client_,
            [](HWIN h, HwMsg m, HwParam p1, HwParam p2) -> HwResult {
                if (m == HM_CREATE) hwin_set_attr(h, HW_ATTR_FONT, g_font.c_str(), g_font.size() + 1);
                return s_proc(h, m, p1, p2);
            },
            0, d.id, nullptr);
        ASSERT_NE(dlg, 0u);
        HwPos pos{};
        hwin_query_pos(dlg, &pos);
        const int b = hwin_sysvalue(HW_SV_BORDER_WIDTH), t = hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
        CheckLayout(dlg, {b, b, pos.cx - b, pos.cy - b - t});
        hwin_destroy(dlg);
    }
}

// The warnings dialog, opened from the Misc page as the page opens it, with every control shown.
TEST_P(SettingsLayout, TheWarningsDialogFitsItsDialog) {
    ASSERT_NE(Open(Font()), 0u);
    g_font = Font();
    HWIN dlg = hdlg_load(
        HWIN_DESKTOP, PageWindow(kMisc),
        [](HWIN h, HwMsg m, HwParam p1, HwParam p2) -> HwResult {
            if (m == HM_CREATE) hwin_set_attr(h, HW_ATTR_FONT, g_font.c_str(), g_font.size() + 1);
            return WARNDLGPROC(h, m, p1, p2);
        },
        0, IDD_WARNINGS, nullptr);
    ASSERT_NE(dlg, 0u);
    // The longest texts its two lines of state can show.
    hdlg_set_item_text(dlg, IDC_WARN_SERVER, "waiting for the session bus");
    hdlg_set_item_text(dlg, IDC_WARN_SNOOZEUNTIL, "until 23:59");
    HwPos pos{};
    hwin_query_pos(dlg, &pos);
    const int b = hwin_sysvalue(HW_SV_BORDER_WIDTH), t = hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
    CheckLayout(dlg, {b, b, pos.cx - b, pos.cy - b - t});
    hwin_destroy(dlg);
}

// The Swap Areas dialog with its longest one-line texts; the list wraps its lines.
TEST_P(SettingsLayout, TheSwapAreasDialogFitsItsDialog) {
    g_font = Font();
    HWIN dlg = hdlg_load(
        HWIN_DESKTOP, client_,
        [](HWIN h, HwMsg m, HwParam p1, HwParam p2) -> HwResult {
            if (m == HM_CREATE) hwin_set_attr(h, HW_ATTR_FONT, g_font.c_str(), g_font.size() + 1);
            return hdlg_default_proc(h, m, p1, p2);
        },
        0, IDD_SWAPAREAS, nullptr);
    ASSERT_NE(dlg, 0u);
    hdlg_set_item_text(dlg, IDC_SWAPAREAS_LIST, "/dev/zram0: zram, 1023.9 GB, used 1023.9 GB, priority 100");
    hdlg_set_item_text(dlg, IDC_SWAPAREAS_ZSWAP, "zswap: 1023.9 GB stored in 1023 MB of RAM");
    hdlg_set_item_text(dlg, IDC_SWAPAREAS_MEMORY, "Memory available: 1023.9 GB");
    hwin_show(dlg, 1);
    HwPos pos{};
    hwin_query_pos(dlg, &pos);
    const int b = hwin_sysvalue(HW_SV_BORDER_WIDTH), t = hwin_sysvalue(HW_SV_TITLEBAR_HEIGHT);
    CheckLayout(dlg, {b, b, pos.cx - b, pos.cy - b - t});
    hwin_destroy(dlg);
}

INSTANTIATE_TEST_SUITE_P(DialogFonts, SettingsLayout, testing::Values(8, 10, 12, 14),
                         [](const testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "pt"; });

} // namespace
