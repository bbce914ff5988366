// Every dialog of talmo, the system menu and the help window, opened as a user opens them, whole
// on a 1024 x 768 screen at 192 dpi: larger than at 96 dpi, but fitted where their own size would
// not be.
#include <gtest/gtest.h>

#include <map>

#include "scaled_talmo.h"

namespace {

using namespace scaled;

using Dialogs = std::map<std::string, Geometry>;

// Sized by the screen as much as by its font: larger at 192 dpi, but not by as much.
constexpr const char* kHelp = "Help for Talmo";

// Opens each dialog, notes where the server has it, and closes it again.
Dialogs OpenEach(const Resolution& r) {
    SCOPED_TRACE(r.name);
    Dialogs seen;
    Session s(r);
    EXPECT_EQ(s.error(), "");
    if (!s.error().empty() || !s.Start()) return seen;
    const auto note = [&](const std::string& title) {
        const Window w = s.WaitForTitled(title);
        EXPECT_NE(w, 0u) << title << " did not open: " << s.talmo().Stderr();
        if (w) seen[title] = s.x().Geometry(w).value_or(Geometry{});
        return w != 0;
    };
    // The notebook, and from its pages the drive selection and the font dialog.
    EXPECT_TRUE(s.ClickNumbers(3));
    if (note("TALMO Settings")) {
        s.Keys("ctrl+Next ctrl+Next space"); // Misc: "Show all drives"
        if (note("Select Drives")) s.Keys("Escape"), s.Gone("Select Drives");
        s.Keys("ctrl+Next Return"); // Font: "Font..."
        if (note("Select a font")) s.Keys("Escape"), s.Gone("Select a font");
        s.Keys("Escape");
        EXPECT_TRUE(s.Gone("TALMO Settings"));
    }
    // The system menu's pull-down, the about box from it, and where a first save puts the
    // settings.
    EXPECT_TRUE(s.OpenSystemMenu());
    Window pulldown = 0;
    WaitFor(
        [&] {
            for (Window w : s.x().WindowsOfPid(s.talmo().pid()))
                if (w != s.main() && s.x().Viewable(w)) pulldown = w;
            return pulldown != 0;
        },
        5s);
    EXPECT_NE(pulldown, 0u) << "the system menu did not open";
    if (pulldown) seen["the system menu"] = s.x().Geometry(pulldown).value_or(Geometry{});
    EXPECT_TRUE(s.Keys("p"));
    if (note("TALMO")) s.Keys("Return"), s.Gone("TALMO");
    EXPECT_TRUE(s.ClickNumbers(1) && s.Keys("ctrl+s"));
    if (note("Where to put TALMO.INI?")) s.Keys("Escape");
    EXPECT_EQ(s.Stop(), 0);

    // The help window, which F1 opens from the main window where help is not switched off.
    Session h(r);
    if (h.Start({})) {
        EXPECT_TRUE(h.ClickNumbers(1) && h.Keys("F1"));
        const Window help = h.WaitForTitled(kHelp);
        EXPECT_NE(help, 0u) << h.talmo().Stderr();
        if (help) seen[kHelp] = h.x().Geometry(help).value_or(Geometry{});
    }

    // A message box: a copy of the program without its help library says so at start.
    Session m(r);
    const std::string bin = m.host().dir() + "/bin";
    testsupport::CopyProgram(bin);
    if (m.Start({}, bin + "/talmo")) {
        const Window box = m.WaitForTitled("Help Error");
        EXPECT_NE(box, 0u) << m.talmo().Stderr();
        if (box) seen["Help Error"] = m.x().Geometry(box).value_or(Geometry{});
    }
    return seen;
}

TEST(TalmoDialogFit, EveryDialogIsWholeOnASmallScreenAt192Dpi) {
    const Dialogs low = OpenEach({"96 dpi", 96, "", "1024x768x24"});
    const Dialogs high = OpenEach({"192 dpi", 192, "", "1024x768x24"});
    ASSERT_EQ(low.size(), 8u);
    ASSERT_EQ(high.size(), 8u);
    for (const auto& [title, g] : high) {
        SCOPED_TRACE(title);
        const Geometry& at96 = low.at(title);
        EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= 1024 && g.y + g.height <= 768)
            << g.width << "x" << g.height << " at " << g.x << "," << g.y;
        EXPECT_TRUE(at96.x >= 0 && at96.y >= 0 && at96.x + at96.width <= 1024 && at96.y + at96.height <= 768);
        // Larger than at 96 dpi, so no smaller than it needs to be.
        const int grown = title == kHelp ? 1 : 5;
        EXPECT_GT(g.width, at96.width * grown / 4) << at96.width << " at 96 dpi";
        EXPECT_GT(g.height, at96.height * grown / 4) << at96.height << " at 96 dpi";
    }
}

} // namespace
