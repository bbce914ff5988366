// "Select a font" in the real program: browsing its families and styles by keyboard and mouse,
// several times in one run, observed on the X server and in the font that TALMO.INI saves; the
// Font page showing the font chosen.
#include <gtest/gtest.h>

#include "talmo_settings_fixture.h"

namespace {

using namespace settingsprogram;

// The colour a list marks its chosen line with.
constexpr uint32_t kChosenLine = 0x000080;

// Where a list's chosen line is drawn, in the window's own pixels.
struct Band {
    int left, right, top, bottom;
};

// The chosen lines of the dialog's lists, from left to right: family, style (and size once one
// is chosen from the list).
std::vector<Band> ChosenLines(const testsupport::XPixels& p) {
    std::vector<Band> out;
    for (int x = 0; x < p.width; ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < p.height; ++y)
            if (p.at(x, y) == kChosenLine) bottom = y, top = top < 0 ? y : top;
        if (top < 0) continue;
        if (out.empty() || out.back().right != x - 1) out.push_back({x, x, top, bottom});
        Band& b = out.back();
        b.right = x, b.top = std::min(b.top, top), b.bottom = std::max(b.bottom, bottom);
    }
    return out;
}

// One step of a user at the dialog: keys, typed text, or a click on the line `rows` away from
// the chosen line of list `list` (0 the families, 1 the styles).
struct Step {
    std::string keys, text;
    int list = -1, rows = 0;
};
Step KeysStep(std::string k) {
    return {std::move(k), "", -1, 0};
}
Step TypeStep(std::string t) {
    return {"", std::move(t), -1, 0};
}
Step ClickStep(int list, int rows) {
    return {"", "", list, rows};
}

class TalmoFontDialog : public TalmoSettings {
  protected:
    // The dialog's picture once it has drawn what the last step changed.
    // The window's picture once it has drawn what the last step changed: all of it, or what
    // shows of it on the screen (on a small screen the notebook reaches past the edge).
    testsupport::XPixels Settled(Window w, bool on_screen = false) {
        auto look = [&] { return on_screen ? x.VisiblePixels(w) : x.Pixels(w); };
        testsupport::XPixels last, now = look();
        for (int i = 0; i < 20 && !(now == last); ++i) {
            std::this_thread::sleep_for(60ms);
            last = std::exchange(now, look());
        }
        return now;
    }
    void Do(Window dialog, const Step& s) {
        if (!s.keys.empty()) Keys(s.keys);
        if (!s.text.empty()) Type(s.text);
        if (s.list < 0) return;
        const std::vector<Band> bands = ChosenLines(Settled(dialog));
        ASSERT_GT(bands.size(), static_cast<size_t>(s.list)) << "no chosen line in that list";
        const Band& b = bands[static_cast<size_t>(s.list)];
        const int line = b.bottom - b.top + 1;
        ASSERT_EQ(Xdo("mousemove --window " + std::to_string(dialog) + " " + std::to_string(b.left + 4) +
                      " " + std::to_string(b.top + line / 2 + s.rows * line) + " click 1"),
                  0);
    }
};

TEST_F(TalmoFontDialog, BrowsingFamiliesKeepsTheStyleLastChosenWhereTheFamilyHasIt) {
    struct Case {
        const char* what;
        std::vector<Step> steps; // from the dialog as it opens, up to a size to type
        const char* font;        // as saved
    };
    const Case cases[] = {
        {"down through the first families, then from a style the next family lacks",
         {KeysStep("Down Down Down"), TypeStep("DejaVu Sans"), KeysStep("Tab"),
          TypeStep("Condensed Bold Oblique"), KeysStep("shift+Tab Down")},
         "12.DejaVu Sans Mono"},
        {"a style kept through the families typed on the way to the next",
         {TypeStep("DejaVu Sans"), KeysStep("Tab"), TypeStep("Bold"), KeysStep("shift+Tab"),
          TypeStep("DejaVu Serif")},
         "12.DejaVu Serif Bold"},
        {"by mouse: a family without the style, another style, back to the first family",
         {TypeStep("DejaVu Sans"), KeysStep("Tab"), TypeStep("Condensed Bold Oblique"), ClickStep(0, 1),
          ClickStep(1, 1), ClickStep(0, -1)},
         "12.DejaVu Sans Oblique"},
        {"by mouse: two families up from a bold face",
         {TypeStep("DejaVu Serif"), KeysStep("Tab"), TypeStep("Bold"), ClickStep(0, -2)},
         "12.DejaVu Sans Bold"},
    };
    rec.ulInterval.Set(600000);
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    Keys("ctrl+Next ctrl+Next ctrl+Next"); // the Font page
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Keys("Return"); // "Font...", the page's default button
        std::optional<Window> dialog = Focused("Select a font");
        ASSERT_TRUE(dialog) << talmo->Stderr();
        for (const Step& s : c.steps)
            Do(*dialog, s);
        ASSERT_TRUE(talmo->Running()) << talmo->Stderr();
        Keys("alt+s");
        Type("12");
        Keys("Return");
        ASSERT_TRUE(Gone("Select a font")) << talmo->Stderr();
        std::optional<OPTIONSREC> saved =
            SaveFromTheSavePage([&](const OPTIONSREC& r) { return std::string(r.szFont) == c.font; });
        ASSERT_TRUE(saved) << talmo->Stderr();
        EXPECT_STREQ(saved->szFont, c.font);
        Keys("ctrl+Prior"); // back to the Font page
    }
}

// "DejaVu Sans Condensed Oblique" has 29 characters: szFont keeps it with a size of one digit.
TEST_F(TalmoFontDialog, ANameTooLongWithItsSizeIsRefusedAndTheDialogComesBackWithIt) {
    rec.ulInterval.Set(600000);
    Start();
    ASSERT_NE(OpenNotebook(), 0u);
    Keys("ctrl+Next ctrl+Next ctrl+Next Return");
    ASSERT_TRUE(Focused("Select a font")) << talmo->Stderr();
    Type("DejaVu Sans");
    Keys("Tab");
    Type("Condensed Oblique");
    Keys("alt+s");
    Type("10");
    Keys("Return");
    ASSERT_TRUE(Focused("Font")) << "the message says why " << talmo->Stderr();
    Keys("Return");
    ASSERT_TRUE(Focused("Select a font")) << "and the dialog is back at once";
    Keys("alt+s End BackSpace BackSpace BackSpace"); // the family and face stay chosen
    Type("9");
    Keys("Return");
    ASSERT_TRUE(Gone("Select a font"));
    std::optional<OPTIONSREC> saved = SaveFromTheSavePage(
        [](const OPTIONSREC& r) { return std::string(r.szFont) == "9.DejaVu Sans Condensed Oblique"; });
    ASSERT_TRUE(saved) << talmo->Stderr();
    EXPECT_STREQ(saved->szFont, "9.DejaVu Sans Condensed Oblique");
}

// Rows of a picture with text in them: pixels near black.
int InkedRows(const testsupport::XPixels& p) {
    int rows = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.at(x, y);
            if ((c >> 16 & 0xFF) < 0x40 && (c >> 8 & 0xFF) < 0x40 && (c & 0xFF) < 0x40) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

TEST_F(TalmoFontDialog, TheFontPageShowsTheFontOfTheNumbersDrawnInIt) {
    rec.ulInterval.Set(600000);
    Start();
    Window nb = OpenNotebook();
    ASSERT_NE(nb, 0u);
    Keys("ctrl+Next ctrl+Next ctrl+Next"); // the Font page
    const testsupport::XPixels plain = Settled(nb, true);
    ASSERT_GT(InkedRows(plain), 0);
    Keys("Return");
    ASSERT_TRUE(Focused("Select a font")) << talmo->Stderr();
    Type("DejaVu Serif");
    Keys("alt+s");
    Type("20");
    Keys("Return");
    ASSERT_TRUE(Gone("Select a font"));
    ASSERT_TRUE(WaitFor([&] { return HasFocus(nb); }, 5s));
    const testsupport::XPixels larger = Settled(nb, true);
    EXPECT_GT(InkedRows(larger), InkedRows(plain)) << "the page shows the new font, larger";

    Keys("Escape"); // opened again, the page shows the font as it is now
    ASSERT_TRUE(WaitFor([&] { return Notebooks().empty(); }, 5s));
    nb = OpenNotebook();
    ASSERT_NE(nb, 0u);
    Keys("ctrl+Next ctrl+Next ctrl+Next");
    EXPECT_TRUE(Settled(nb, true) == larger);
}

} // namespace
